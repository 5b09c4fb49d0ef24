// The live data of the monitoring cycle. Each kind is held twice, so that the link's thread can store the next reply
// while the GUI thread shows the last one, without a copy and without holding a lock while it draws.

#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "Common/Records/Images.h"
#include "Common/Records/Monitor.h"
#include "Common/Records/Results.h"
#include "Common/Records/Values.h"

// Two halves of one record. The link's thread fills Idle() and the GUI thread calls Flip(), both under the link's
// monitor lock; the GUI thread needs no lock for Current().
//
// For static storage only: it has no constructor, so that loading the library leaves its pages untouched.
template <typename Data>
class MonitorBuffer {
 public:
  Data& Current() { return halves_[selector_]; }
  Data& Idle() { return halves_[!selector_]; }

  // Changes with every flip.
  bool selector() const { return selector_; }

  // Makes the idle half current, and fresh.
  void Flip() {
    selector_ = !selector_;
    fresh_ = true;
  }

  // Whether there has been a flip since the last call.
  bool TakeFresh() { return std::exchange(fresh_, false); }

  // Puts the selector and the fresh flag back as they are at load. The halves keep their content.
  void ResetSelector() { selector_ = fresh_ = false; }

 private:
  std::array<Data, 2> halves_;
  bool selector_;
  bool fresh_;
};

struct MonitorData {
  // Flips the kinds whose MonitorMask bit is set. Call it under the link's monitor lock.
  void Flip(uint32_t kinds);

  void ResetSelectors();

  // Zeroes both halves of every kind.
  void ClearHalves();

  MonitorBuffer<tuIMAGE_SET> image;
  MonitorBuffer<tsVISIONSENSOR_STATE> state;
  MonitorBuffer<tsVSA_RUNNING_INFO> running_info;
  MonitorBuffer<tsSUMMARY> summary;
  MonitorBuffer<tsHISTOGRAM> histogram;
};

extern MonitorData CommData_MonitorData;
