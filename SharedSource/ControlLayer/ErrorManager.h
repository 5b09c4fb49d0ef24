// The error codes that the front end has still to show: one queue for those that mean a lost link and one for the rest.
// For the GUI thread only.

#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>

#include "Common/ErrorDef.h"
#include "Common/Records/Monitor.h"

// One bit for each error level. Level 0 is that of a number that is no code.
using ErrorLevelSet = std::bitset<8>;

// The most serious level first and, within a level, the newest first; no code twice.
class ErrorQueue {
 public:
  static constexpr size_t kCapacity = 255;

  size_t size() const { return size_; }

  // Raises the code's flag, and queues the code unless the flag was raised already. A full queue drops its head.
  void Insert(teERROR_CODE code);

  // The first code whose level is not hidden, or None.
  teERROR_CODE Peek(ErrorLevelSet hidden = {}) const;

  // Removes and returns the first code, or None.
  teERROR_CODE Pop();

  // False when the code is not queued.
  bool Remove(teERROR_CODE code);

  // Removes the codes that the sensor raises.
  void Compact();

 private:
  struct Entry {
    teERROR_CODE code;
    uint8_t level;
  };

  template <typename Test>
  bool RemoveIf(Test test);

  std::array<Entry, kCapacity> entries_{};
  size_t size_ = 0;
};

class ErrorManager {
 public:
  // Takes the code of any step, and queues it if the user is to see it. True when the code counts as success.
  static bool Push(teERROR_CODE code);

  // Forgets the sensor's errors, as is due when a connection begins or ends.
  static void Clear();

  // Pushes the codes whose bits the sensor has newly set, and clears the flags of those that it has cleared.
  static void CompareErrorBits(const tsVISIONSENSOR_STATE& now, const tsVISIONSENSOR_STATE& before);

  static ErrorQueue& NormalQueue();
  static ErrorQueue& LinkLostQueue();
  static ErrorQueue& QueueOf(teERROR_CODE code);
};

// IsDisconnectionError for any code that a step may return, success included.
bool IsLinkLost(teERROR_CODE code);

// Where a code from 1 to 128 lies in the adwErrorBits of the sensor's state.
struct SensorErrorBit {
  explicit SensorErrorBit(teERROR_CODE code);

  size_t word;
  uint32_t mask;
};

// Whether the sensor's latest state has the bit of this code, which must be one of its own. A trigger error counts only
// when the running bank asks for that.
bool IsCameraErrorRaised(teERROR_CODE code);
