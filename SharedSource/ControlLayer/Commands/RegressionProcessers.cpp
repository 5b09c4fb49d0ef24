#include "SharedSource/ControlLayer/Commands/RegressionProcessers.h"

#include <chrono>
#include <utility>

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/SimulatorLog.h"
#include "SharedSource/DataIO/Model/TuningStores.h"

namespace {

constexpr std::chrono::milliseconds kEntryPeriod{1};

void SetRegressionImageData(const tuIMAGE_SET& image) {
  Copy(GUIData_RegressionImage.sImageSet, image);
  Clear(GUIData_RegressionImage.abyNotSettingReserved);
  MarkRegressionDataChanged();
}

}  // namespace

Result GetImageProcessingResultProcesser::Begin() {
  return StartPolling(Sensor().ReqRegression(Timing::Sync, 0, &GUIData_RegressionImage), TimerId::Tuning);
}

void GetImageProcessingResultProcesser::OnTimer() {
  uint8_t progress = 0;
  teERROR_CODE code = Sensor().GetRegressionProgress(progress);
  if (Succeeded(code)) {
    if (progress < kProgressDone) return;
    Clear(GUIData_RegressionResult);
    code = Sensor().GetRegressionResult(0, &GUIData_RegressionResult);
  }
  if (FinishIfFailed(code, Notice::ImageProcessingFailed, code)) return;
  MarkRegressionDataChanged();
  FinishWith(Notice::ImageProcessingDone);
}

Result RegressionImageProcesserFocPC::Begin() {
  SetRegressionImageData(*std::exchange(image_, nullptr));
  return GetImageProcessingResultProcesser::Begin();
}

Result RegressionSimulatorLogAll::Begin() {
  next_entry_ = 0;
  GUIData_SimulatorLog.active_index = kNoSimulatorLogEntry;
  StartTimer(TimerId::General, kEntryPeriod);
  return Result::Ok;
}

Result RegressionSimulatorLogAll::Cancel() {
  FinishWith(Notice::RegressionAllCancelled);
  return Result::Ok;
}

void RegressionSimulatorLogAll::OnTimer() {
  if (!GUIData_SimulatorLog.entries[next_entry_].used) return FinishWith(Notice::RegressionAllDone);
  if (FinishIfFailed(SimulatorLog_Inspect(next_entry_), Notice::RegressionAllFailed)) return;
  PostToMainWindow(Notice::RegressionAllProgress, ++next_entry_);
  if (next_entry_ == LOG_IMAGE_MAX_NUM) FinishWith(Notice::RegressionAllDone);
}
