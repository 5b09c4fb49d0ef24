// A setting that the sensor would take and then have to correct is refused before it is sent: the sensor would work
// with other values than the model holds, and the simulated sensor ends the connection over such a correction.

#pragma once

#include "Simulator/Manager/SettingChecks.h"

// Watches a record of the model from before it is edited. Only what the edit adds counts, so that a sensor which holds
// something that it would correct can still be set up.
template <typename Setting>
class CorrectionWatch {
 public:
  explicit CorrectionWatch(const Setting& setting) : setting_(setting), before_(sim::Corrections(setting)) {}

  // Whether the sensor would correct the record as it is now where it would not have corrected it before.
  bool Found() const { return (sim::Corrections(setting_) & ~before_) != SettingFault::None; }

 private:
  const Setting& setting_;
  const SettingFaults before_;
};
