/*
 * Hands the sensor an image to inspect, then polls on a timer until the progress is complete and
 * fetches the result; a failed request starts no timer.
 */
#include "SharedSource/ControlLayer/Commands/GetImageProcessingResultProcesser.h"

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/TuningStores.h"

Result GetImageProcessingResultProcesser::Begin() {
  const Result result = CheckCommandResult(Sensor().ReqRegression(Timing::Sync, 0, &GUIData_RegressionImage));
  if (!Failed(result)) StartTimer(TimerId::Tuning);
  return result;
}

void GetImageProcessingResultProcesser::OnTimer() {
  uint8_t progress = 0;
  teERROR_CODE code = Sensor().GetRegressionProgress(progress);
  if (Succeeded(code)) {
    if (progress < kProgressDone) return;
    Clear(GUIData_RegressionResult);
    code = Sensor().GetRegressionResult(0, &GUIData_RegressionResult);
  }
  // A failed progress query and a failed fetch both end the command here, so the change below is
  // announced for a fetched result only.
  if (FinishIfFailed(code, Notice::ImageProcessingFailed, code)) return;
  DataChangeObserver_SetRegisteredImageChanged(0);
  FinishWith(Notice::ImageProcessingDone);
}
