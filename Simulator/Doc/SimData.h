// The simulated sensor's picture log and network setting.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Common/Records/Network.h"
#include "Common/Records/Results.h"

// 72 MB, all zero at first.
class SimData {
 public:
  SimData() { ClearLog(); }
  SimData(const SimData&) = delete;
  SimData& operator=(const SimData&) = delete;

  // For an index beyond the log, these record an error and give null or false.
  const tuLOGGED_IMAGE* GetLogEntry(size_t index) const;
  [[nodiscard]] bool SetLogEntry(size_t index, const tuLOGGED_IMAGE& image);

  void ClearLog();

  // The number of entries up to the last one in use; gaps count.
  uint16_t GetLogCount() const;

  const tsNETWORK_SETTING& GetNetworkSetting() const { return network_; }
  void SetNetworkSetting(const tsNETWORK_SETTING& setting) { network_ = setting; }

 private:
  std::array<tuLOGGED_IMAGE, LOG_IMAGE_MAX_NUM> entries_;
  tsNETWORK_SETTING network_{};
};
