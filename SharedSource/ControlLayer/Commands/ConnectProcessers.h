// The two commands that end in a connection: the one that opens the link to a given address, and the one that reads the
// sensor's settings step by step once the automatic connection has opened it.

#pragma once

#include <cstdint>

#include "Common/Records/Monitor.h"
#include "Common/Records/Network.h"
#include "SharedSource/ControlLayer/Commands/AsyncCommandProcesser.h"

// Who posts a ConnectStepDone; its lParam.
enum class ConnectSource : int32_t { Manual = 0, Automatic = 1, ReadingFinished = 2 };

// The wParam of ConnectFailed.
enum class ConnectFailure : uint32_t {
  Unspecified = 0,
  SensorNotServed = 1,

  // Only from the automatic connection.
  SensorInUse = 2,
  SensorNotReady = 3,
  Conflict = 4,  // Another device has the automatic address, or there is more than one sensor.
  AddressNotTaken = 5,
  DelayedTargetNotReached = 6,
  OtherTargetNotReached = 7,
  TargetNotReached = 8,
  NoSensorFound = 9,
  LongSearchFailed = 10,  // In place of any of these.
};

// Added to the reason in a ConnectStepFailed while the link is still to be closed.
inline constexpr uint32_t kCloseLinkFlag = 0x8000;

void PostConnectStepFailed(ConnectFailure reason, bool close_link, teERROR_CODE code);

// Where an automatic connection takes its target from.
enum class AutoConnectKind : uint32_t { StoredInfo = 0, Target = 1, DelayedTarget = 2, OtherTarget = 3 };

struct AutoConnection {
  AutoConnectKind kind = AutoConnectKind::StoredInfo;
  tsCONNECT_TARGET target = {};
  bool address_assigned = false;  // The sensor got its address from us, through BOOTP.
};

// A command that reports its failure by ConnectStepFailed, whose handler runs the disconnect routine.
class ConnectProcesserBase : public AsyncCommandProcesserBase {
 protected:
  void Finish() override;

  // Judges a step's code without queuing it. A failure is reported, and ends the command.
  Result CheckConnectStep(teERROR_CODE code);
};

// Opens the link and asks for the sensor's mode and model. The controller does the rest.
class ConnectingCameraProcesser final : public ConnectProcesserBase {
 public:
  void SetTarget(const tsCONNECT_TARGET& target) { target_ = target; }

 private:
  Result Begin() override;
  bool IsExpectedMessage(const NoticeMessage& message) const override;
  void OnMessage(const NoticeMessage& message) override;

  tsCONNECT_TARGET target_ = {};
};

// Reads the settings, one record for each timer tick, and starts again until they have stood still for a whole round.
class ConnectedProcesser final : public ConnectProcesserBase {
 public:
  // The automatic connection says how it went before it posts its ConnectStepDone.
  void SetConnection(const AutoConnection& connection) { connection_ = connection; }
  const AutoConnection& connection() const { return connection_; }

 private:
  enum class Step : uint32_t { SystemSetting = 0, NetworkSetting = 1, Check = 2, Bank = 3, Outlines = 4, BankList = 5 };

  Result Begin() override;
  void Finish() override;
  void OnTimer() override;
  bool IsExpectedMessage(const NoticeMessage& message) const override;
  void OnMessage(const NoticeMessage& message) override;

  void Schedule(Step step);
  teERROR_CODE Read(Step step) const;
  static Step After(Step step);
  void CheckSettingsStoodStill();

  AutoConnection connection_;
  Step step_ = Step::SystemSetting;
  tsSETTING_CHANGE_INFO change_info_ = {};
  uint32_t restarts_ = 0;
};
