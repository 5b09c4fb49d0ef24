// Holds the monitoring cycle while a function talks to the sensor about the same data.

#pragma once

#include "Common/ErrorDef.h"

// However the function ends, the cycle runs again afterwards, unless the link is lost or it was paused before.
class MonitoringPause {
 public:
  MonitoringPause();
  MonitoringPause(const MonitoringPause&) = delete;
  MonitoringPause& operator=(const MonitoringPause&) = delete;
  ~MonitoringPause();

  // Whether this scope paused the cycle, and has not yet resumed it.
  bool holds() const { return holds_; }

  // Whether the reply that the pause overtook has changed the picture.
  bool redraw_due() const { return redraw_due_; }

  // Ends the pause after work that came to `code`. Returns the first error, that one or the restart's, to be reported.
  [[nodiscard]] teERROR_CODE Resume(teERROR_CODE code = teERROR_CODE::None);

 private:
  bool holds_;
  bool redraw_due_;
};
