/*
 * Works through a run of registered images one at a time, paced by a timer. StartLoop only arms
 * the loop: its first tick sends an image to the sensor, and later ticks poll until that image is
 * finished, fetch the result, hand it to the derived class and send the next. SetVsa has to come
 * before the run, because the tool number and closing notices it stores are used throughout.
 */
#include "SharedSource/ControlLayer/Commands/AutoTuningProcesser.h"

#include <utility>

#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/Rollback.h"
#include "SharedSource/ControlLayer/TunedVsa.h"
#include "SharedSource/DataIO/Model/TuningStores.h"

void AutoTuningProcesserBase::SetVsa(uint8_t vsa, Endings endings) {
  vsa_ = vsa;
  endings_ = endings;
  cancel_requested_ = false;
}

tsBANK_SETTING_VSA& AutoTuningProcesserBase::tool() const { return CurrentVsa(vsa_); }

const tsSENSORRESULT& AutoTuningProcesserBase::ResultOn(int image) const {
  return CommData_RegisteredResults[image].sAttr.asSensorResult[vsa_];
}

const tsSENSORRESULT& AutoTuningProcesserBase::PositionResultOn(int image) {
  return CommData_RegisteredResults[image].sAttr.asSensorResult[POS_VSA_INDEX];
}

// A position adjustment that did not end in Ok leaves the tool out of its place, so the tool's own
// judgement is then ignored. If the position slot holds another type of tool, it has no say.
bool AutoTuningProcesserBase::WasJudged(int image) const {
  const tsSENSORRESULT& position = PositionResultOn(image);
  if (position.bySensorType == VsaType::PositionAdjust && position.byResult != Judgement::Ok) return false;
  return ResultOn(image).byResult != Judgement::None;
}

void AutoTuningProcesserBase::StartLoop(Loop loop, int first, int count) {
  loop_ = loop;
  first_ = first;
  count_ = count;
  position_ = 0;
  start_pending_ = true;
  StartTimer(TimerId::Tuning);
}

Result AutoTuningProcesserBase::WriteTool(const tsBANK_SETTING_VSA& record) {
  // SendWholeVsa is given only the number, so the record must already be in the model when it is
  // called. If the sensor refuses it, the old record comes back.
  Rollback setting(tool());
  *setting = record;
  return setting.KeepIf(CheckCommandResult(SendWholeVsa(vsa_)));
}

void AutoTuningProcesserBase::ReportRegisterProgress(int, uint8_t) {}

void AutoTuningProcesserBase::ReportEvaluateProgress(int, uint8_t) {}

void AutoTuningProcesserBase::OnImageRegistered(int) { RecordError(true); }

void AutoTuningProcesserBase::OnRegisterDone() { RecordError(true); }

bool AutoTuningProcesserBase::FinishIfCancelled() {
  if (!cancel_requested_) return false;
  FinishWith(endings_.cancelled);
  return true;
}

Result AutoTuningProcesserBase::Cancel() {
  cancel_requested_ = true;
  return Result::Ok;
}

void AutoTuningProcesserBase::OnTimer() {
  if (std::exchange(start_pending_, false)) {
    SendNextImage();
  } else {
    Poll();
  }
}

void AutoTuningProcesserBase::SendNextImage() {
  // An unregistered image counts as done at once, but still passes through Advance, so
  // OnImageEvaluated is called for it too.
  while (loop_ == Loop::Evaluate && GUIData_RegisteredImageInfo[image()].byUnregist) {
    ReportLoopProgress(kProgressDone);
    if (!Advance()) return;
  }
  const teERROR_CODE code = loop_ == Loop::Register ? Sensor().ReqToolRegression(Timing::Sync, image(), vsa_)
                                                    : Sensor().ReqRegression(Timing::Sync, image());
  if (Failed(CheckCommandResult(code))) Fail();
}

void AutoTuningProcesserBase::Poll() {
  const bool registering = loop_ == Loop::Register;
  uint8_t percent = 0;
  teERROR_CODE code =
      registering ? Sensor().GetToolRegressionProgress(percent) : Sensor().GetRegressionProgress(percent);
  if (FinishIfFailed(code, endings_.failed)) return;
  ReportLoopProgress(percent);
  // A cancel request is looked at only at full progress, and the image's result is then not
  // fetched.
  if (percent < kProgressDone || (CanCancelLoop() && FinishIfCancelled())) return;

  code = registering ? Sensor().GetToolRegressionResult() : Sensor().GetRegressionResult(image());
  if (!FinishIfFailed(code, endings_.failed) && Advance()) SendNextImage();
}

void AutoTuningProcesserBase::ReportLoopProgress(uint8_t percent) {
  if (loop_ == Loop::Register) {
    ReportRegisterProgress(position_, percent);
  } else {
    ReportEvaluateProgress(position_, percent);
  }
}

// Whether this loop has another image to do.
bool AutoTuningProcesserBase::Advance() {
  const bool registering = loop_ == Loop::Register;
  if (registering) {
    OnImageRegistered(image());
  } else {
    OnImageEvaluated(image());
  }
  if (!running()) return false;
  if (++position_ < count_) return true;
  // The timer must stop before the hook runs, because the hook may call StartLoop, which starts it
  // again for a new loop.
  StopTimer();
  if (registering) {
    OnRegisterDone();
  } else {
    OnEvaluateDone();
  }
  return false;
}
