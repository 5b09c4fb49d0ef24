// The operation state: which changes are allowed, which mode command each needs, and which data the monitoring cycle
// asks for. It only keeps the books; CorvaneImpl::ChangeState talks to the sensor.

#pragma once

#include <cstdint>
#include <optional>

#include "SharedSource/DataIO/Link/CommandCodes.h"

// The comments give the index by which the front end knows each state.
enum class OperationState : uint32_t {
  Uninitialized = 0,
  NotConnected = 0x1,

  // The sensor inspects parts.
  Run = 0x10,               // 0, without live data.
  RunMonitor = 0x20,        // 1
  RunMonitorDirect = 0x40,  // 2, which can also be entered from Base.

  Base = 0x1000,  // 3. The states below are entered from this one, and lead back to it.

  Live = 0x2000,              // 4
  LiveFocus = 0x4000,         // 5
  LiveHold = 0x8000,          // 6
  Test = 0x10000,             // 7
  TestWithoutData = 0x20000,  // 8
  Tuning = 0x40000,           // 9
  OutputTest = 0x80000,       // 10
  Update = 0x100000,          // 11. Ends only with the connection.

  // The counterparts of the three Live states for adjusting the image.
  Adjust = 0x1000000,       // 12
  AdjustFocus = 0x2000000,  // 13
  AdjustHold = 0x4000000,   // 14
};

// The states in which a control function may act.
enum class StateSet : uint32_t {
  NotConnected = 0x1,
  Run = 0xff0,
  Base = 0x1000,
  BaseOrRunMonitor = 0x1060,
  RunOrTest = 0x30ff0,
  BaseOrTuning = 0x41000,
  OutputTest = 0x80000,
  Adjust = 0xf000000,
  Setting = 0xfff000,  // From Base to Update.
  SettingOrAdjust = 0xffff000,
  RunOrSetting = 0xfffff0,
  Triggerable = 0xf032ff0,
};

// The flags of a mode command. The others are the sensor's business.
namespace ModeFlag {
inline constexpr uint16_t FixedFocus = 0x2;
inline constexpr uint16_t Adjustment = 0x10;
inline constexpr uint16_t FreeRun = 0x20;
inline constexpr uint16_t Keep = 0x40;  // Usually dropped when the sensor's mode changes.
}  // namespace ModeFlag

enum class TransitionOption : uint32_t { Normal = 0, KeepFlag = 1 };

struct ModeCommand {
  uint8_t mode = SensorMode::Count;
  uint16_t flags = 0;

  bool operator==(const ModeCommand&) const = default;
};

// What an accepted change asks of the controller.
struct StateChange {
  std::optional<ModeCommand> command;
  bool reread_data = false;
  bool reread_outlines = false;
};

inline constexpr uint32_t kStateCount = 15;

// kStateCount, and an error record, for a state that has no index.
uint32_t StateToIndex(OperationState state);
std::optional<OperationState> IndexToState(uint32_t index);

class StateManager {
 public:
  OperationState GetState() const { return state_; }
  OperationState previous() const { return previous_; }
  uint16_t mode_flags() const { return mode_flags_; }

  // Whether a sensor is connected, and whether the connection has also been set up completely.
  bool IsActive() const { return state_ != OperationState::Uninitialized && state_ != OperationState::NotConnected; }
  bool established() const { return established_; }

  bool Allows(StateSet set) const { return (static_cast<uint32_t>(state_) & static_cast<uint32_t>(set)) != 0; }

  // The MonitorMask of the current state.
  uint8_t GetDataMask() const;

  // Whether the current state sends ModeFlag::Adjustment.
  bool HasModeBit4() const;

  bool IsFreeRun() const { return (mode_flags_ & ModeFlag::FreeRun) != 0; }

  // Starts afresh in this state: no previous one, no free run, not established.
  void Reset(OperationState state);
  void Establish() { established_ = true; }

  // Moves to another state. Nothing, and no change, when the way is not allowed.
  std::optional<StateChange> Transition(OperationState to, TransitionOption option);

  // Takes the last transition back.
  void Undo();

  // Returns the command to send, when the flag has changed and matters in the current state.
  std::optional<ModeCommand> SetFreeRunFlag(bool on);

 private:
  ModeCommand Describe(OperationState state) const;

  OperationState state_ = OperationState::Uninitialized;
  OperationState previous_ = OperationState::Uninitialized;
  uint16_t mode_flags_ = 0;
  bool established_ = false;
};
