/*
 * Pauses the monitoring cycle on construction and restarts it at most once, through Resume or the
 * destructor.
 */
#include "SharedSource/ControlLayer/MonitoringPause.h"

#include <utility>

#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/DisplayWatch.h"
#include "SharedSource/ControlLayer/ErrorManager.h"

MonitoringPause::MonitoringPause() {
  // Has to exist before the pause, so that it notices a reply that the pause overtakes.
  const DisplayWatch watch;
  holds_ = Controller().PauseMonitoring();
  redraw_due_ = watch.CallsForRedraw();
}

MonitoringPause::~MonitoringPause() { ErrorManager::Push(Resume()); }

teERROR_CODE MonitoringPause::Resume(teERROR_CODE code) {
  // Clearing holds_ first turns the destructor's call after an explicit Resume into a no-op.
  if (!std::exchange(holds_, false)) return code;
  const teERROR_CODE restart = Controller().ResumeMonitoring(IsLinkLost(code));
  if (Succeeded(code)) return Failed(restart) ? restart : code;
  ErrorManager::Push(restart);
  return code;
}
