/*
 * Tunes an area tool in two phases that share one timer. First the sensor evaluates images where
 * needed, and the position results go into TatAreaSet; then the search runs on the PC, one step to
 * a tick, until its progress reaches kProgressDone. The base class switches between the phases and
 * hands their ends to the derived command, which decides what to report and whether to write the
 * tool. One command handles a single image or its pre-check, the other all registered images, with
 * a backup to fall back on.
 */
#include "SharedSource/ControlLayer/Commands/AreaTuningProcessers.h"

#include <chrono>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/TunedVsa.h"
#include "SharedSource/ControlLayer/TuningBuffers.h"
#include "SharedSource/DataIO/Draw/AreaAlgoWrapperTuning.h"
#include "SharedSource/DataIO/Model/TuningStores.h"
#include "VisionAlgorithms/AreaTuning.h"

namespace {

// With kTicksPerRefresh at 10, the link is checked about every 500 ms.
constexpr std::chrono::milliseconds kMeasuringPeriod{50};

// Nothing else talks to the sensor during the search, so a lost link would go unnoticed.
constexpr int kTicksPerRefresh = 10;

// The share of the evaluations in a tuning over all images.
constexpr int kEvaluationPercent = 20;

// The first member tells whether there is a setting to write to the tool. A narrow result still
// counts as tuned, and only its outcome tells it apart from a good one.
TuningVerdict VerdictOf(const tsAREASENSOR_TUNING_SETTING& result) {
  switch (result.byTATResult) {
    case AreaTuningResult::Good: return {true, TuningOutcome::Good};
    case AreaTuningResult::Narrow: return {true, TuningOutcome::Narrow};
    case AreaTuningResult::NarrowWithoutNg: return {true, TuningOutcome::NarrowWithoutNg};
    case AreaTuningResult::NarrowWithoutOk: return {true, TuningOutcome::NarrowWithoutOk};
    case AreaTuningResult::NotSeparable: return {false, TuningOutcome::NotSeparated};
    case AreaTuningResult::RejectedByMaster: return {false, TuningOutcome::RejectedByMaster};
    case AreaTuningResult::RejectedByImage: return {false, TuningOutcome::RejectedByImage};
    case AreaTuningResult::NoSetting: return {false, TuningOutcome::NoSetting};
    default: return {false, TuningOutcome::Other};
  }
}

// Every other judgement gives Plain, Ok included, since Begin asks for images of both sorts.
uint8_t NgImageStatusOf(uint32_t judgement) {
  if (judgement == ImageJudgement::FirstKindOfNg) return NgImageStatus::FirstKind;
  return judgement == ImageJudgement::SecondKindOfNg ? NgImageStatus::SecondKind : NgImageStatus::Plain;
}

}  // namespace

AreaContext AreaAutoTuningProcesserBase::context() const { return *AreaAlgoWrapper_GetAreaContext(vsa()); }

void AreaAutoTuningProcesserBase::StartEvaluation(int image) {
  measuring_ = false;
  // OnEvaluateDone is not told the image, so it is kept here.
  evaluated_image_ = image;
  StartLoop(Loop::Evaluate, image, 1);
}

bool AreaAutoTuningProcesserBase::StartMeasuring() {
  AreaAlgoWrapper_ResetTuningMasks();
  if (!AreaAlgoWrapper_PrepareTuning(context())) return false;
  measuring_ = true;
  ticks_ = 0;
  // StartTimer refuses while a timer is active, so the evaluation's timer must have stopped before
  // the search begins.
  StartTimer(TimerId::Tuning, kMeasuringPeriod);
  return true;
}

bool AreaAutoTuningProcesserBase::WriteResult(const tsAREASENSOR_TUNING_SETTING& result) {
  // A copy of the whole record, in which only the thresholds and the operation setting are
  // replaced; the tool's other settings are written back as they were.
  tsBANK_SETTING_VSA record = tool();
  record.sRegisterSetting.sArea.sAreaTuningConfig.sAreaHsvThreshold = result.sAreaHsvThreshold;
  record.sOperationSetting.sArea = result.sAreaSensorOpretionSetting;
  if (!Failed(WriteTool(record))) return true;
  Fail();
  return false;
}

void AreaAutoTuningProcesserBase::OnTimer() {
  if (measuring_) {
    Measure();
  } else {
    AutoTuningProcesserBase::OnTimer();
  }
}

void AreaAutoTuningProcesserBase::OnEvaluateDone() {
  const int image = evaluated_image_;
  const bool judged = WasJudged(image);
  // The state outlives this evaluation: a run over all images passes over those marked Valid and
  // gives up at one marked Unusable.
  TatAreaStates[image] = judged ? TatAreaState::Valid : TatAreaState::Unusable;
  TatAreaSet.byTunigValid[image] = judged;
  tsREGRESSION_AREA_SENSOR_INFO& entry = TatAreaSet.sAreaSensorTAT[image].sRegAreaSensorInfo;
  entry.byPositionResult = PositionResultOn(image).byResult;
  entry.sPositionSensorResult = PositionResultOn(image).sShape;
  FinishAreaEvaluation(image, judged);
}

void AreaAutoTuningProcesserBase::Measure() {
  if (FinishIfCancelled()) return;
  // Checked before a step is made, so the result of the last step is picked up on the tick after
  // it.
  if (AreaTuningProgress() >= kProgressDone) {
    const tsAREASENSOR_TUNING_SETTING result = AreaTuning_GetInfo(TatAreaSet);
    AreaAlgoWrapper_CollectTuningResults(context());
    return CompleteAreaRegistration(result, VerdictOf(result));
  }

  ReportAreaProgress(AreaTuningProgress());
  if (RecordError(!AreaAlgoWrapper_AutoTuneStep(context()))) return Fail();
  // Ticks 1 to 9 return here and the 10th goes on to the refresh. StartMeasuring sets the count
  // back to 0.
  if (++ticks_ % kTicksPerRefresh != 0) return;
  if (Failed(CheckCommandResult(Controller().RefreshSensorData(Refresh::StateOnly)))) Fail();
}

void AreaAutoTuningSingleProcesser::Prepare(const TuningStep& step) {
  SetVsa(step.vsa, step.pre_check ? kPreCheckEndings : kStepEndings);
  step_ = step;
}

Result AreaAutoTuningSingleProcesser::Begin() {
  tsREGRESSION_INFO info = GUIData_RegisteredImageInfo[step_.image];
  // Changes only the local copy, not the registered image. Both kinds of NG become Ng here; the
  // kind itself is kept in byNgImageStatus.
  info.byTuningState = step_.judgement == ImageJudgement::Ok ? TuningState::Ok : TuningState::Ng;
  SetAreaTuningEntry(step_.image, info,
                     {.byNgImageStatus = NgImageStatusOf(step_.judgement),
                      .sAreaTuningConfig = tool().sRegisterSetting.sArea.sAreaTuningConfig});
  StoreAreaTuningCopy(vsa(), step_.image);

  if (!step_.pre_check) return StartMeasuring() ? Result::Ok : Result::Refused;
  StartEvaluation(step_.image);
  return Result::Ok;
}

void AreaAutoTuningSingleProcesser::FinishAreaEvaluation(int, bool judged) {
  // An image that could not be judged is no error: the pre-check then ends normally and reports
  // false. Only a judged image has to pass the preparation.
  if (judged && !AreaAlgoWrapper_PrepareTuning(context())) return Fail();
  FinishWith(Notice::TuningPreCheckDone, judged);
}

void AreaAutoTuningSingleProcesser::ReportAreaProgress(uint8_t percent) {
  PostToMainWindow(Notice::TuningStepProgress, percent);
}

void AreaAutoTuningSingleProcesser::CompleteAreaRegistration(const tsAREASENSOR_TUNING_SETTING& result,
                                                             TuningVerdict verdict) {
  ReportAreaProgress(kProgressDone);
  // When the write fails, WriteResult has already ended the run, so nothing more may be posted.
  if (!verdict.tuned || WriteResult(result)) FinishWith(Notice::TuningStepDone, verdict.tuned, verdict.outcome);
}

void AreaAutoTuningFileProcesser::Prepare(uint8_t vsa, bool reuse) {
  SetVsa(vsa, kAllImagesEndings);
  reuse_ = reuse;
}

Result AreaAutoTuningFileProcesser::Begin() {
  image_count_ = RegisteredImageCount();
  examined_ = 0;
  // This also keeps the progress calculation in FinishAreaEvaluation from dividing by zero.
  if (RecordError(image_count_ == 0)) return Result::Refused;

  if (CropRegisteredImages()) {
    // The set may still hold entries of a longer list.
    Clear(TatAreaSet.byTunigValid);
    for (int i = 0; i < image_count_; ++i) {
      SetAreaTuningEntry(i, GUIData_TuningImageInfo[vsa()][i], ToolBlockOf(GUIData_TuningAreaInfo[vsa()][i]));
    }
    // True means that an evaluation is under way or that GiveUp has ended the run. Begin returns
    // Ok for both, and the runner tells them apart by running().
    if (EvaluateNextImage()) return Result::Ok;
    if (AreaAlgoWrapper_TuneOverRegisteredImages(TatAreaSet, context()) && StartMeasuring()) return Result::Ok;
  }
  Fail();
  return Result::Refused;
}

// Starts on the next image that has not been evaluated, or ends the run at one that is of no use. False when none is
// left.
bool AreaAutoTuningFileProcesser::EvaluateNextImage() {
  while (examined_ < image_count_) {
    // Counts down from the highest index: with 3 images, successive passes take 2, 1 and 0. Since
    // examined_ is a member, the next call goes on where this one stopped.
    const int image = image_count_ - ++examined_;
    switch (TatAreaStates[image]) {
      case TatAreaState::Valid: break;
      case TatAreaState::Empty: StartEvaluation(image); return true;
      case TatAreaState::Unusable: GiveUp(); return true;
    }
  }
  return false;
}

void AreaAutoTuningFileProcesser::FinishAreaEvaluation(int, bool judged) {
  // Evaluation fills the first 20 percent: with 3 images the values are 6, 13 and 20, rounded
  // down.
  PostToMainWindow(Notice::TuningAllProgress, examined_ - 1, kEvaluationPercent * examined_ / image_count_);
  if (!judged) return GiveUp();
  if (EvaluateNextImage()) return;

  if (!AreaAlgoWrapper_TuneOverRegisteredImages(TatAreaSet, context())) return Fail();
  // An OK image without an extracted area counts as a tuning that found nothing, so with reuse_
  // the backup is restored. Fail would end the run as an error instead.
  if (!ExtractsFromEveryOkImage()) return GiveUp();
  if (!StartMeasuring()) Fail();
}

// Disabled and NG images are passed over, so the answer is true when no others are left.
bool AreaAutoTuningFileProcesser::ExtractsFromEveryOkImage() const {
  for (size_t i = 0; i < GUIData_RegisteredImageInfo.size(); ++i) {
    const tsREGRESSION_INFO& info = GUIData_RegisteredImageInfo[i];
    if (!info.byEnable || info.byTuningState == TuningState::Ng) continue;
    if (!AreaAlgoWrapper_CheckExtractArea(context(), i)) return false;
  }
  return true;
}

void AreaAutoTuningFileProcesser::ReportAreaProgress(uint8_t percent) {
  // Maps the search onto what evaluation has left: 0 gives 20, and kProgressDone gives
  // kProgressDone.
  PostToMainWindow(Notice::TuningAllProgress, examined_ - 1,
                   kEvaluationPercent + percent * (kProgressDone - kEvaluationPercent) / kProgressDone);
}

void AreaAutoTuningFileProcesser::CompleteAreaRegistration(const tsAREASENSOR_TUNING_SETTING& result,
                                                           TuningVerdict verdict) {
  if (!verdict.tuned) return GiveUp();
  PostToMainWindow(Notice::TuningAllProgress, examined_, kProgressDone);
  if (!WriteResult(result)) return;
  // Reached only once the tool has taken the result.
  AreaAlgoWrapper_SelectTuningCandidate();
  FinishWith(Notice::TuningAllDone, true, verdict.outcome);
}

void AreaAutoTuningFileProcesser::GiveUp() {
  PostToMainWindow(Notice::TuningAllProgress, examined_, kProgressDone);
  MarkImagesUnregistered(!reuse_);
  // The outcome is Other whatever verdict the search gave.
  if (!reuse_) return FinishWith(Notice::TuningAllDone, false, TuningOutcome::Other);

  // Reuse promises a backup to return to, so having none is an error, not an unsuccessful tuning.
  if (RecordError(!HasTuningBackup(vsa()))) return Fail();
  if (FinishIfFailed(RestoreTuningBackup(), Notice::TuningAllFailed)) return;
  FinishWith(Notice::TuningAllDone, true, TuningOutcome::Good);
}
