// Tells whether monitoring data that have become current change what the image window shows.

#pragma once

#include "SharedSource/DataIO/Model/MonitorData.h"

// Make one before a flip of the monitor buffers, and ask it afterwards.
class DisplayWatch {
 public:
  // A new image or result, a sensor that has begun to wait for a trigger, or statistics that have been cleared.
  bool CallsForRedraw() const {
    const DisplayWatch now;
    return now.image_half_ != image_half_ || now.result_half_ != result_half_ || (now.waiting_ && !waiting_) ||
           (!now.summary_valid_ && summary_valid_);
  }

 private:
  bool image_half_ = CommData_MonitorData.image.selector();
  bool result_half_ = CommData_MonitorData.running_info.selector();
  bool waiting_ = CommData_MonitorData.state.Current().byWaitForTrigger != 0;
  bool summary_valid_ = CommData_MonitorData.summary.Current().byValid != 0;
};
