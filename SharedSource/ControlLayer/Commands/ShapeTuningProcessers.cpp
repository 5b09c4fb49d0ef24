#include "SharedSource/ControlLayer/Commands/ShapeTuningProcessers.h"

#include <algorithm>
#include <vector>

#include "Common/RecordError.h"
#include "SharedSource/ControlLayer/TunedVsa.h"
#include "SharedSource/ControlLayer/TuningBuffers.h"
#include "SharedSource/DataIO/Link/CommandCodes.h"
#include "SharedSource/DataIO/Model/TuningStores.h"
#include "VisionAlgorithms/PatternTuning.h"

namespace {

constexpr int kMaxAttempts = 2;
constexpr int kMaxEvaluationPasses = kMaxAttempts + 1;
constexpr TuningVerdict kImageUnusable = {false, TuningOutcome::ImageUnusable};

TuningVerdict VerdictOf(PatternTuningResult result) {
  using enum PatternTuningResult;
  switch (result) {
    case Unchanged:
    case ScoreChanged:
    case AnglesChanged:
    case PrecisionChanged: return {true, TuningOutcome::Good};
    case Narrow: return {true, TuningOutcome::Narrow};
    case NarrowWithoutNg: return {true, TuningOutcome::NarrowWithoutNg};
    case NarrowWithoutOk: return {true, TuningOutcome::NarrowWithoutOk};
    case Misjudged: return {false, TuningOutcome::NotSeparated};
    case MisjudgedWithOneKind: return {false, TuningOutcome::MisjudgedWithOneKind};
    case NotSeparable: return {false, TuningOutcome::NotSeparable};
    case NoSettingWithOneKind: return {false, TuningOutcome::NoSettingWithOneKind};
    case NoImages: return {false, TuningOutcome::NoImages};
  }
  return {true, TuningOutcome::Other};
}

// Lets the tables of the first `count` images take part, and no others. False when the sensor has not filled them all;
// the rest are kept even then, so that the user can delete that image and go on.
bool PrepareTables(int count) {
  const std::vector tables(TatShapeTables.begin(), TatShapeTables.begin() + count);
  PatternTuning_Reset(TatShapeTables);
  bool complete = true;
  for (int i = 0; i < count; ++i) {
    tsSHAPE_AUTOTUNING_TABLE& table = TatShapeTables[i] = tables[i];
    table.byValid = table.byAvailable == TRUE;
    complete = complete && table.byValid;
    if (!table.byValid) continue;
    table.byRegType = GUIData_RegisteredImageInfo[i].byTuningState == TuningState::Ng ? RegType::Ng : RegType::Ok;
  }
  return complete;
}

}  // namespace

Result ShapeAutoTuningProcesserBase::BeginTuning(int first, int count) {
  image_count_ = RegisteredImageCount();
  register_count_ = count;
  attempts_ = 0;
  final_pass_ = false;
  if (count == 0) {
    Propose();
    return Result::Ok;
  }

  // With any higher threshold the sensor would leave poor matches out of its tables.
  tsBANK_SETTING_VSA record = tool();
  record.sOperationSetting.sShape.wScore = MIN_SHAPESENSOR_SCORE;
  const Result result = WriteTool(record);
  if (!Failed(result)) StartLoop(Loop::Register, first, count);
  return result;
}

bool ShapeAutoTuningProcesserBase::WasPositionFound() {
  return TypeOfVsa(POS_VSA_INDEX) != VsaType::PositionAdjust ||
         CommData_ShapeAutoTuningTable.sPositionResult.byResult == Judgement::Ok;
}

void ShapeAutoTuningProcesserBase::ReportRegisterProgress(int position, uint8_t percent) {
  ReportStep(position, position, percent);
}

void ShapeAutoTuningProcesserBase::ReportEvaluateProgress(int position, uint8_t percent) {
  ReportStep(position, register_count_ + attempts_ * image_count_ + position, percent);
}

// `done` counts the images that the run has finished so far, and `percent` is of the next one.
void ShapeAutoTuningProcesserBase::ReportStep(int position, int done, uint8_t percent) {
  const int total = register_count_ + kMaxEvaluationPasses * image_count_;
  ReportProgress(position,
                 std::min<int>(kProgressDone, (kProgressDone * done + std::min(percent, kProgressDone)) / total));
}

void ShapeAutoTuningProcesserBase::OnImageEvaluated(int image) {
  TatShapeTables[image].sCandidateResult = ResultOn(image);
}

void ShapeAutoTuningProcesserBase::OnRegisterDone() { Propose(); }

void ShapeAutoTuningProcesserBase::OnEvaluateDone() {
  if (!final_pass_) return Refine();
  Conclude(VerdictOf(PatternTuning_Evaluate(TatShapeTables, ShapeConfigOf(tool()))));
}

void ShapeAutoTuningProcesserBase::Propose() {
  if (!PrepareTables(image_count_)) return Conclude(kImageUnusable);
  tsSHAPE_AUTOTUNING_CONFIG proposal = {};
  const TuningVerdict verdict = VerdictOf(PatternTuning_Calculate(TatShapeTables, ShapeTuningTarget, proposal));
  if (!verdict.tuned) return Conclude(verdict);
  if (WriteConfig(proposal)) StartLoop(Loop::Evaluate, 0, image_count_);
}

void ShapeAutoTuningProcesserBase::Refine() {
  const bool last_attempt = ++attempts_ >= kMaxAttempts;
  tsSHAPE_AUTOTUNING_CONFIG proposal = {};
  const TuningVerdict verdict = VerdictOf(PatternTuning_Verify(TatShapeTables, ShapeConfigOf(tool()), proposal));
  if (!last_attempt && !WriteConfig(proposal)) return;
  if (last_attempt && !verdict.tuned) return Conclude(verdict);
  final_pass_ = verdict.tuned;
  StartLoop(Loop::Evaluate, 0, image_count_);
}

// A failure ends the run.
bool ShapeAutoTuningProcesserBase::WriteConfig(const tsSHAPE_AUTOTUNING_CONFIG& config) {
  tsBANK_SETTING_VSA record = tool();
  tsSHAPESENSOROPERATIONSETTING& operation = record.sOperationSetting.sShape;
  record.sRegisterSetting.sShape.bySearchPrecision = config.bySearchPrecision;
  operation.wScore = config.wScore;
  operation.nStartAngle = config.nStartAngle;
  operation.nEndAngle = config.nEndAngle;
  if (!Failed(WriteTool(record))) return true;
  Fail();
  return false;
}

void AutoTuningSingleProcesser::Prepare(const TuningStep& step) {
  SetVsa(step.vsa, step.pre_check ? kPreCheckEndings : kStepEndings);
  step_ = step;
}

Result AutoTuningSingleProcesser::Begin() {
  if (!step_.pre_check) return BeginTuning(step_.image, 1);
  StartLoop(Loop::Evaluate, step_.image, 1);
  return Result::Ok;
}

void AutoTuningSingleProcesser::ReportRegisterProgress(int position, uint8_t percent) {
  if (!step_.pre_check) ShapeAutoTuningProcesserBase::ReportRegisterProgress(position, percent);
}

void AutoTuningSingleProcesser::ReportEvaluateProgress(int position, uint8_t percent) {
  if (!step_.pre_check) ShapeAutoTuningProcesserBase::ReportEvaluateProgress(position, percent);
}

void AutoTuningSingleProcesser::OnImageEvaluated(int image) {
  if (step_.pre_check) return FinishWith(Notice::TuningPreCheckDone, WasJudged(image));
  ShapeAutoTuningProcesserBase::OnImageEvaluated(image);
}

void AutoTuningSingleProcesser::OnImageRegistered(int image) {
  if (!WasPositionFound()) return Conclude(kImageUnusable);
  TatShapeTables[image] = CommData_ShapeAutoTuningTable;
}

void AutoTuningSingleProcesser::ReportProgress(int, int percent) {
  PostToMainWindow(Notice::TuningStepProgress, percent);
}

void AutoTuningSingleProcesser::Conclude(TuningVerdict verdict) {
  ReportProgress(0, kProgressDone);
  FinishWith(Notice::TuningStepDone, verdict.tuned, verdict.outcome);
}

void AutoTuningFileProcesser::Prepare(uint8_t vsa, bool reuse) {
  SetVsa(vsa, kAllImagesEndings);
  reuse_ = reuse;
}

Result AutoTuningFileProcesser::Begin() {
  if (!CropRegisteredImages()) return Result::Refused;
  if (reuse_) return BeginTuning(0, 0);

  const int count = RegisteredImageCount();
  if (RecordError(count == 0)) return Result::InvalidArgument;
  for (int i = 0; i < count; ++i) AssignImageToVsa(GUIData_RegisteredImageInfo[i], vsa());
  return BeginTuning(0, count);
}

void AutoTuningFileProcesser::OnImageRegistered(int image) {
  TatShapeTables[image] = CommData_ShapeAutoTuningTable;
  if (!WasPositionFound()) Conclude(kImageUnusable);
}

void AutoTuningFileProcesser::ReportProgress(int position, int percent) {
  PostToMainWindow(Notice::TuningAllProgress, position, percent);
}

void AutoTuningFileProcesser::Conclude(TuningVerdict verdict) {
  if (!verdict.tuned) MarkImagesUnregistered(true);
  ReportProgress(image_count(), kProgressDone);
  FinishWith(Notice::TuningAllDone, verdict.tuned, verdict.outcome);
}
