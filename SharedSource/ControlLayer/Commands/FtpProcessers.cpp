#include "SharedSource/ControlLayer/Commands/FtpProcessers.h"

#include <utility>

#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/DataIO/Model/CommData.h"

namespace {

bool IsVerdictOfTest(teERROR_CODE code) {
  using enum teERROR_CODE;
  return code == FtpTestFailed1 || code == FtpTestFailed2 || code == FtpTestFailed3;
}

}  // namespace

Result FtpTestProcesser::Begin() {
  PostStep();
  return Result::Ok;
}

void FtpTestProcesser::Finish() {
  if (!disconnected()) {
    CommData_SystemSetting.sFTP = setting_to_restore_;
    CheckCommandResult(Sensor().SetVisionsensorSystemSetting());
  }
  AsyncCommandProcesserBase::Finish();
}

// A test that was aborted at once leaves its notice behind, which must not start this one a second time.
bool FtpTestProcesser::IsExpectedMessage(const NoticeMessage& message) const {
  return message.notice == Notice::CommandStep && !IsTimerActive();
}

void FtpTestProcesser::OnMessage(const NoticeMessage&) {
  if (!FinishIfFailed(Sensor().StartFtpTest(), Notice::FtpTestFailed)) StartTimer(TimerId::General);
}

void FtpTestProcesser::OnTimer() {
  uint8_t progress = 0;
  const teERROR_CODE code = Sensor().GetFtpTestProgress(progress);
  if (FinishIfFailed(code, IsVerdictOfTest(code) ? Notice::FtpTestDone : Notice::FtpTestFailed)) return;
  if (progress >= kProgressDone) FinishWith(Notice::FtpTestDone, true);
}

Result WaitFtpTransferProcesser::Begin() {
  last_count_.reset();
  StartTimer(TimerId::General);
  return Result::Ok;
}

Result WaitFtpTransferProcesser::Cancel() {
  if (!FinishIfFailed(Sensor().EndFtpTransfer(true), Notice::FtpTransferFailed)) {
    FinishWith(Notice::FtpTransferCancelled);
  }
  return Result::Ok;
}

void WaitFtpTransferProcesser::OnTimer() {
  uint16_t count = 0;  // The simulator leaves it so.
  if (FinishIfFailed(Sensor().GetFtpTransferStatus(count), Notice::FtpTransferFailed)) return;
  if (std::exchange(last_count_, count) != count) PostToMainWindow(Notice::FtpTransferProgress, count);
  if (count != 0) return;
  if (!FinishIfFailed(Sensor().EndFtpTransfer(false), Notice::FtpTransferFailed)) FinishWith(Notice::FtpTransferDone);
}
