/*
 * Holds the table of operation states and the table of permitted ways between them, and works out
 * what a change of state requires. Transition looks up the way, compares the mode commands of both
 * states, and returns the command to send, if any, with what must be read again. It sends nothing
 * itself but records the new state at once, and Undo restores the previous one. The free-run wish
 * is kept apart from the state in mode_flags_, and Describe mixes it in where the state's row
 * permits.
 */
#include "SharedSource/ControlLayer/StateManager.h"

#include <algorithm>
#include <array>

#include "Common/RecordError.h"
#include "SharedSource/DataIO/Model/CommData.h"

namespace {

using enum OperationState;

constexpr uint16_t kRunFlags = ModeFlag::Keep | 0x0d;
constexpr uint16_t kFocusFlags = ModeFlag::Keep | ModeFlag::FixedFocus;

constexpr uint8_t kNoData = 0;
constexpr uint8_t kResult = MonitorMask::RunningInfo;
constexpr uint8_t kStateAndResult = MonitorMask::State | kResult;
constexpr uint8_t kAllData = MonitorMask::Image | kStateAndResult | MonitorMask::Summary;

// `flags` is the most that a state can ask for. Describe takes away what does not suit the sensor
// and adds free run.
struct StateRow {
  OperationState state;
  uint8_t mode;
  uint16_t flags;
  uint8_t data_mask;
  bool free_run;
};

// In the order of the front end's indexes.
constexpr std::array<StateRow, kStateCount> kStates = {{
    {Run, SensorMode::Run, kRunFlags, kNoData, false},
    {RunMonitor, SensorMode::Run, kRunFlags, kAllData, false},
    {RunMonitorDirect, SensorMode::Run, kRunFlags, kAllData, false},
    {Base, SensorMode::Setting, ModeFlag::Keep, kAllData, false},
    {Live, SensorMode::Live, ModeFlag::Keep, kStateAndResult, true},
    {LiveFocus, SensorMode::Live, kFocusFlags, kResult, true},
    {LiveHold, SensorMode::Setting, ModeFlag::Keep, kStateAndResult, false},
    {Test, SensorMode::Test, ModeFlag::Keep, kResult, true},
    {TestWithoutData, SensorMode::Test, ModeFlag::Keep, kNoData, true},
    {Tuning, SensorMode::Test, ModeFlag::Keep, kResult, true},
    {OutputTest, SensorMode::OutputTest, ModeFlag::Keep, kAllData, false},
    {Update, SensorMode::Update, ModeFlag::Keep, kAllData, false},
    {Adjust, SensorMode::Live, ModeFlag::Keep | ModeFlag::Adjustment, kStateAndResult, false},
    {AdjustFocus, SensorMode::Live, kFocusFlags | ModeFlag::Adjustment, kResult, false},
    {AdjustHold, SensorMode::Setting, ModeFlag::Keep | ModeFlag::Adjustment, kStateAndResult, false},
}};

// Says what the way itself calls for; Transition may add a rereading of the data when the new
// state covers less of it.
enum class Reread { Nothing, Outlines, DataAndOutlines };

// Each row holds for one direction, and a pair that is not listed is refused. RunMonitor, for
// example, can be entered only from Run, and no row leads out of Update.
struct TransitionRow {
  OperationState from;
  OperationState to;
  Reread reread = Reread::Nothing;
};

// clang-format off
constexpr TransitionRow kTransitions[] = {
    {Run, Base, Reread::Outlines}, {Run, RunMonitor}, {Run, RunMonitorDirect},
    {RunMonitor, Base}, {RunMonitor, Run},
    {RunMonitorDirect, Base, Reread::Outlines}, {RunMonitorDirect, Run},
    {Base, Run, Reread::DataAndOutlines}, {Base, RunMonitorDirect, Reread::DataAndOutlines},
    {Base, Live}, {Base, Test}, {Base, TestWithoutData}, {Base, Tuning}, {Base, OutputTest}, {Base, Update},
    {Base, Adjust},
    {Live, Base}, {Live, LiveFocus}, {Live, LiveHold},
    {LiveFocus, Base}, {LiveFocus, Live}, {LiveFocus, LiveHold},
    {LiveHold, Base}, {LiveHold, Live}, {LiveHold, LiveFocus},
    {Test, Base}, {TestWithoutData, Base}, {Tuning, Base}, {OutputTest, Base},
    {Adjust, Base}, {Adjust, AdjustFocus}, {Adjust, AdjustHold},
    {AdjustFocus, Base}, {AdjustFocus, Adjust}, {AdjustFocus, AdjustHold},
    {AdjustHold, Base}, {AdjustHold, Adjust}, {AdjustHold, AdjustFocus},
};
// clang-format on

// A state without a row has no mode, no flags and no data.
const StateRow& RowOf(OperationState state) {
  // Static, because a reference to it is returned.
  static constexpr StateRow kNoRow = {NotConnected, SensorMode::Count, 0, kNoData, false};
  const auto row = std::ranges::find(kStates, state, &StateRow::state);
  return row == kStates.end() ? kNoRow : *row;
}

bool HasFixedFocus() { return CommData_SystemInfo.sProof.sCameraSpec.sAutoFocus.byAutoFocus == FocusKind::Fixed; }

// The order of the tests matters: fixed focus overrules even the KeepFlag option. Otherwise the
// flag is dropped on crossing into or out of setting mode, as from Base to Live. Leaving Tuning is
// exempt, and so is going from a hold state back to live mode, though both cross that line.
bool DropsKeepFlag(const StateRow& from, const StateRow& to, TransitionOption option) {
  if (to.state == LiveFocus && HasFixedFocus()) return true;
  if (option == TransitionOption::KeepFlag || from.state == Tuning) return false;
  if ((from.state == LiveHold || from.state == AdjustHold) && to.mode == SensorMode::Live) return false;
  return (from.mode == SensorMode::Setting) != (to.mode == SensorMode::Setting);
}

}  // namespace

uint32_t StateToIndex(OperationState state) {
  const auto row = std::ranges::find(kStates, state, &StateRow::state);
  // A state without a row is recorded as an error and yields the number of rows, 15, which
  // IndexToState rejects.
  RecordError(row == kStates.end());
  return static_cast<uint32_t>(row - kStates.begin());
}

std::optional<OperationState> IndexToState(uint32_t index) {
  if (index >= kStates.size()) return std::nullopt;
  return kStates[index].state;
}

uint8_t StateManager::GetDataMask() const { return RowOf(state_).data_mask; }

bool StateManager::HasModeBit4() const { return (RowOf(state_).flags & ModeFlag::Adjustment) != 0; }

// Both states are set alike, so an Undo right after this changes nothing. The free-run wish is
// forgotten too.
void StateManager::Reset(OperationState state) {
  state_ = previous_ = state;
  mode_flags_ = 0;
  established_ = false;
}

std::optional<StateChange> StateManager::Transition(OperationState to, TransitionOption option) {
  const auto way =
      std::ranges::find_if(kTransitions, [&](const TransitionRow& row) { return row.from == state_ && row.to == to; });
  if (way == std::end(kTransitions)) return std::nullopt;

  const StateRow& old_row = RowOf(state_);
  const StateRow& new_row = RowOf(to);
  StateChange change;
  // The commands are compared before the keep flag is dropped, so that dropping it cannot cause a
  // command by itself. Run to RunMonitor gives equal ones, and nothing is sent.
  if (ModeCommand command = Describe(to); command != Describe(state_)) {
    if (DropsKeepFlag(old_row, new_row, option)) command.flags &= ~ModeFlag::Keep;
    change.command = command;
  }
  // Data that the old state covered and the new one does not are read again. From Base to Live,
  // the image and summary bits are lost, so this is true; on the way back no bit is lost.
  change.reread_data = way->reread == Reread::DataAndOutlines || (old_row.data_mask & ~new_row.data_mask) != 0;
  change.reread_outlines = way->reread != Reread::Nothing;

  previous_ = state_;
  state_ = to;
  return change;
}

// Goes back one step only, and a second call has no further effect. The free-run wish is left as
// it is.
void StateManager::Undo() {
  if (!RecordError(previous_ == Uninitialized)) state_ = previous_;
}

std::optional<ModeCommand> StateManager::SetFreeRunFlag(bool on) {
  if (on == IsFreeRun()) return std::nullopt;
  // Toggling is enough, since equal values have returned above. The wish is kept even in a state
  // that does not permit free run, and takes effect with the next command for one that does.
  mode_flags_ ^= ModeFlag::FreeRun;
  if (!RowOf(state_).free_run) return std::nullopt;
  return Describe(state_);
}

// Both sides of the comparison in Transition come from here, so a flag that the sensor or the
// state rules out cannot make them differ. Without fixed focus, Live and LiveFocus come out equal.
ModeCommand StateManager::Describe(OperationState state) const {
  const StateRow& row = RowOf(state);
  ModeCommand command = {row.mode, row.flags};
  if (row.free_run) command.flags |= mode_flags_ & ModeFlag::FreeRun;
  if (!HasFixedFocus()) command.flags &= ~ModeFlag::FixedFocus;
  return command;
}
