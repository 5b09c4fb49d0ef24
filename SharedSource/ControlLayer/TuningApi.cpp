/*
 * Tunes the tool that TunedVsa names. qtxStartAutoTuning opens a run and takes the other tools out
 * of the sensor's bank; the steps then start commands of the controller, one kind for shape tools
 * and another for area tools, and qtxFinishAutoTuning starts the one that ends the run. In
 * between, steps and finish are refused while the sensor runs another bank than the run's. The
 * functions share the choice of the tool, the open run, the registered images and the tuning
 * buffers.
 */
#include "SharedSource/ControlLayer/TuningApi.h"

#include <vector>

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/Commands/AreaTuningProcessers.h"
#include "SharedSource/ControlLayer/Commands/FinishAutoTuningProcesser.h"
#include "SharedSource/ControlLayer/Commands/ShapeTuningProcessers.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/Rollback.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/TunedVsa.h"
#include "SharedSource/ControlLayer/TuningBuffers.h"
#include "SharedSource/ControlLayer/TuningImageApi.h"
#include "SharedSource/DataIO/Draw/AreaAlgoWrapperTuning.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/TuningStores.h"

namespace {

// Any other option means that nothing is reused.
constexpr uint32_t kOptionReuse = 1;

bool IsTuningShape() { return TypeOfVsa(TunedVsa()) == VsaType::Shape; }

bool CanTuneVsa() { return IsValidVsaIndex(TunedVsa()) && IsTunableVsa(TypeOfVsa(TunedVsa())); }

// The simulator would never report that it had tried the tool on an image.
bool CanRegisterImages() { return !IsTuningShape() || !Sensor().IsSimulator(); }

// Steps are accepted in Tuning as well as in Base, but their commands start from Base.
Result EnterBaseState() { return Controller().ChangeState(OperationState::Base); }

// The command object belongs to the controller and not to the call, so its arguments must be in
// place before it starts. The result tells whether it started; the work can go on after the
// return, and can then be cancelled.
template <typename Processer, typename... Arguments>
Result Start(Arguments... arguments) {
  Processer& command = Controller().Command<Processer>();
  command.Prepare(arguments...);
  return Controller().StartAsyncProcess(command);
}

// Cancels both kinds in turn without asking which one runs. This needs a cancel of an idle shape
// command to succeed, since a failure there keeps the area command from being reached.
template <typename ShapeProcesser, typename AreaProcesser>
Result CancelEither() {
  CorvaneImpl& controller = Controller();
  const Result result = controller.CancelAsyncProcess(controller.Command<ShapeProcesser>());
  return Failed(result) ? result : controller.CancelAsyncProcess(controller.Command<AreaProcesser>());
}

Result StartSingleStep(const TuningStep& step) {
  if (const Result result = EnterBaseState(); Failed(result)) return result;
  return IsTuningShape() ? Start<AutoTuningSingleProcesser>(step) : Start<AreaAutoTuningSingleProcesser>(step);
}

// Tools for position adjustment stay. The first failure ends the loop, and what was deleted before
// stays deleted: with four tools, tool 1 tuned and a failure at tool 2, tool 0 is gone and tool 3
// has not been tried.
Result DeleteOtherVsas(uint8_t tuned) {
  for (uint8_t tool = 0; tool < VsaCount(); ++tool) {
    if (tool == tuned || TypeOfVsa(tool) == VsaType::None || TypeOfVsa(tool) == VsaType::PositionAdjust) continue;
    // Only the type is cleared in the model, and it comes back if the sensor does not delete the
    // tool. The rest of the record is left as it is.
    Rollback type(CurrentVsa(tool).sRegisterSetting.bySensorType);
    *type = VsaType::None;
    if (const Result result = type.KeepIf(Report(Sensor().DeleteVsaSetting(tool))); Failed(result)) return result;
  }
  return Result::Ok;
}

// Starts area tuning from the settings in `origin` by lending them to the tool's record for the
// length of one call. The tool must be an area tool, as its context is used without a check.
// `origin` may be that very record.
bool StartAreaTuning(uint8_t tool, const tsBANK_SETTING_VSA& origin, bool commit) {
  const AreaContext context = *AreaAlgoWrapper_GetAreaContext(tool);
  Rollback record(CurrentVsa(tool));
  Copy(*record, origin);
  const bool started = AreaAlgoWrapper_StartTuning(context);
  // Put back before the commit, so that the commit meets the tool's own record and not the
  // borrowed one.
  record.Restore();
  return started && (!commit || AreaAlgoWrapper_CommitAreaSetting(context));
}

uint8_t& PrecisionOf(uint8_t tool) { return CurrentVsa(tool).sRegisterSetting.sShape.bySearchPrecision; }

// Bit n of the mask stands for tool n, so 0x5 asks for tools 0 and 2. Only shape tools at Low are
// raised. After a failure `raised` still lists the tools that the sensor has taken, and the caller
// must lower those again.
Result RaisePrecisions(uint32_t tool_mask, std::vector<uint8_t>& raised) {
  for (uint8_t tool = 0; tool < VSA_MAX_NUM; ++tool) {
    const bool wanted = (tool_mask >> tool) & 1;
    if (!wanted || TypeOfVsa(tool) != VsaType::Shape || PrecisionOf(tool) != SearchPrecision::Low) continue;
    Rollback precision(PrecisionOf(tool));
    *precision = SearchPrecision::Medium;
    if (const Result result = precision.KeepIf(Report(SendWholeVsa(tool))); Failed(result)) return result;
    raised.push_back(tool);
  }
  return Result::Ok;
}

}  // namespace

Result qtxStartAutoTuning(bool clear_images, bool commit_area, const tsBANK_SETTING_VSA* tool) {
  const uint8_t tuned = TunedVsa();
  // No chosen tool gives Refused, while a tool that cannot be tuned gives InvalidArgument.
  if (RecordError(!IsValidVsaIndex(tuned))) return Result::Refused;
  if (RecordError(!CanTuneVsa() || !IsVsaKindAvailable(TypeOfVsa(tuned)))) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::BaseOrTuning)) return *refusal;
  // OpenTuningRun drops the sensor's earlier run, and with it the record of the bank that still
  // waits for its finish.
  if (RecordError(IsTuningRunAway())) return Result::NotAllowed;

  if (clear_images) {
    Clear(CommData_RegisteredImages);
    Clear(GUIData_RegisteredImageInfo);
    MarkRegisteredImagesChanged();
  }
  StoreTuningCopies(tuned);
  // Opened before the first deletion, so that the bank already counts as one that needs a finish
  // if a deletion fails halfway.
  OpenTuningRun();
  if (const Result result = DeleteOtherVsas(tuned); Failed(result)) return result;
  Controller().ValidateActiveVsa();
  // An area entry that outlived its image would go on taking part.
  ClearTuningImages(clear_images);

  const tsBANK_SETTING_VSA& origin = tool ? *tool : CurrentVsa(tuned);
  // `commit_area` matters only here; a shape tool just gets its target values below.
  if (!IsTuningShape()) return StartAreaTuning(tuned, origin, commit_area) ? Result::Ok : Result::NotAllowed;
  RecordError(origin.sRegisterSetting.bySensorType != VsaType::Shape);
  ShapeTuningTarget = ShapeConfigOf(origin);
  return Result::Ok;
}

Result qtxAutoTuning(uint32_t judgement, uint32_t source, int16_t index) {
  // Images from these two sources are already registered, so their index can be used directly.
  const bool registered =
      source == ToByte(DisplaySource::RegisteredImage) || source == ToByte(DisplaySource::RegressionImage);
  if (const auto refusal = RequireIdle(StateSet::BaseOrTuning)) return *refusal;
  if (RecordError(IsTuningRunAway())) return Result::NotAllowed;
  if (RecordError(!CanTuneVsa() || (registered && !IsValidRegisteredImageIndex(index)))) return Result::InvalidArgument;
  if (RecordError(!CanRegisterImages())) return Result::NotAllowed;

  if (!registered) {
    if (const Result result = qtxAddRegisteredImage(judgement, source, index); Failed(result)) return result;
  }
  // An image from elsewhere has just been registered, and the step expects it at the front:
  // history image 5 is tuned as image 0, registered image 5 as image 5.
  return StartSingleStep({.vsa = TunedVsa(), .image = registered ? index : 0, .judgement = judgement});
}

Result qtxPreCheckTuning() {
  if (const auto refusal = RequireState(StateSet::BaseOrTuning)) return *refusal;
  if (RecordError(IsTuningRunAway())) return Result::NotAllowed;
  if (RecordError(!CanTuneVsa())) return Result::InvalidArgument;
  // Anything but Ng counts as Ok, including a first image that has no judgement yet.
  const bool ok = GUIData_RegisteredImageInfo.front().byTuningState != TuningState::Ng;
  return StartSingleStep(
      {.vsa = TunedVsa(), .image = 0, .judgement = ok ? ImageJudgement::Ok : ImageJudgement::Ng, .pre_check = true});
}

// Also cancels a pre-check, which runs the same commands.
Result qtxCancelAutoTuning() { return CancelEither<AutoTuningSingleProcesser, AreaAutoTuningSingleProcesser>(); }

Result qtxAutoTuningFromFile(uint32_t option) {
  if (const auto refusal = RequireIdle(StateSet::BaseOrTuning)) return *refusal;
  if (RecordError(IsTuningRunAway())) return Result::NotAllowed;
  if (RecordError(!CanTuneVsa())) return Result::InvalidArgument;
  // Asked before the marks are taken off below, since both the reuse and the clearing of the area
  // states depend on the earlier answer.
  const bool had_unregistered = HasUnregisteredImages();
  const bool reuse = option == kOptionReuse && !had_unregistered;
  // Reuse registers nothing, so it is open to a shape tool on the simulator too.
  if (RecordError(!reuse && !CanRegisterImages())) return Result::NotAllowed;
  if (const Result result = EnterBaseState(); Failed(result)) return result;

  // Done only after the last refusal, so that a call that is turned away keeps the marks.
  MarkImagesUnregistered(false);
  if (IsTuningShape()) return Start<AutoTuningFileProcesser>(TunedVsa(), reuse);
  // Option 1 with unregistered images gives no reuse and cleared states; option 0 without such
  // images gives no reuse either, but keeps the states.
  if (had_unregistered) Clear(TatAreaStates);
  return Start<AreaAutoTuningFileProcesser>(TunedVsa(), reuse);
}

Result qtxCancelAutoTuningFromFile() { return CancelEither<AutoTuningFileProcesser, AreaAutoTuningFileProcesser>(); }

Result qtxFinishAutoTuning(bool store) {
  if (const auto refusal = RequireIdle(StateSet::BaseOrTuning)) return *refusal;
  // It would bring back, and store in, the bank that runs instead of the run's.
  if (RecordError(IsTuningRunAway())) return Result::NotAllowed;
  StoreTuningCopies(TunedVsa());
  // The run is not closed here, since the command has only been started.
  return Start<FinishAutoTuningProcesser>(TunedVsa(), store);
}

// Tries whether the sensor has room for the chosen shape tools at Medium precision: raises them
// all, asks for the state of the registrations, and lowers them again.
Result qtxCheckTuningMemory(uint32_t tool_mask, uint32_t* exhausted) {
  if (RecordError(!exhausted)) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::BaseOrTuning)) return *refusal;
  *exhausted = false;

  std::vector<uint8_t> raised;
  Result result = RaisePrecisions(tool_mask, raised);
  // Either there was nothing to raise, which is Ok with `exhausted` at 0, or the very first tool
  // failed.
  if (raised.empty()) return result;
  if (!Failed(result)) result = Report(Sensor().GetRegistStatus());
  if (!Failed(result)) *exhausted = HasFailedRegistration();

  // Runs after a failure too, so that no tool stays at Medium in the model. Without a connection
  // only the model is lowered.
  for (const uint8_t tool : raised) {
    PrecisionOf(tool) = SearchPrecision::Low;
    if (!Controller().state().IsActive()) continue;
    const Result sent = Report(SendWholeVsa(tool));
    // The first failure is the one returned, and later ones do not stop the loop.
    if (!Failed(result)) result = sent;
  }
  return result;
}
