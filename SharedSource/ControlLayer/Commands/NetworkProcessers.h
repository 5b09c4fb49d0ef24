// The commands that look at the network without a connection: each has the discovery or the BOOTP task do the work, and
// turns the task's notice into one for the front end.

#pragma once

#include <chrono>
#include <cstdint>

#include "Common/Records/Network.h"
#include "SharedSource/ControlLayer/Commands/AsyncCommandProcesser.h"
#include "SharedSource/DataIO/Link/ConnectLib.h"

// How long a device gets to show that an address is not free.
inline constexpr std::chrono::milliseconds kAddressInUseTimeout{500};

// Each notes its request in ConnectTrace.
teERROR_CODE StartTracedPing(const tsNETWORK_ADDR& address, std::chrono::milliseconds timeout);
void TraceAddressSetting(const tsNETWORK_SETTING& setting, const tsMAC_ADDRESS& mac);

// Keeps an aborted command from holding a task, and from giving out an address after all.
void CancelNetworkTasks();

// The code in the notice of a task.
inline teERROR_CODE CodeOf(const NoticeMessage& message) { return static_cast<teERROR_CODE>(message.wparam); }

// Waits for one notice at a time, and lets any other pass: it may be the late one of an aborted command.
class NetworkProcesserBase : public AsyncCommandProcesserBase {
 protected:
  void Finish() override;
  void Expect(Notice notice) { expected_ = notice; }

 private:
  bool IsExpectedMessage(const NoticeMessage& message) const override { return message.notice == expected_; }

  Notice expected_ = {};
};

// Two rounds of broadcasts, in case one is lost, and then listens for the sensors that have no address.
class SearchCameraProcesser final : public NetworkProcesserBase {
 private:
  Result Begin() override;
  void OnMessage(const NoticeMessage& message) override;

  teERROR_CODE StartNextStep();

  int rounds_ended_ = 0;
};

class CheckTargetExistProcesser final : public NetworkProcesserBase {
 public:
  void SetTarget(const tsNETWORK_ADDR& address, std::chrono::milliseconds timeout);

 private:
  Result Begin() override;
  void OnMessage(const NoticeMessage& message) override;

  tsNETWORK_ADDR address_ = {};
  std::chrono::milliseconds timeout_{};
};

// The wParam of NetworkCheckDone.
enum class NetworkVerdict : uint32_t { Sound = 0, Remark = 1, Fault = 2 };

// Its lParam.
enum class NetworkReason : int32_t {
  None = 0,
  AddressInUse = 1,
  BadAddress = 2,
  MaskOutOfRange = 3,
  MaskNotContiguous = 4,
  SensorHasNoGateway = 6,
  SensorGatewayOutside = 7,
  GatewayIsAddress = 8,
  BadPort = 9,
  PcHasNoGateway = 10,
  PcGatewayOutside = 11,
};

struct NetworkCheck {
  tsNETWORK_SETTING sensor = {};
  tsNETWORK_SETTING pc = {};  // All zero when it is not known.
  GatewayTest gateway_test = GatewayTest::Apply;
  bool own_address_allowed = false;  // The connected sensor does not count as another user of its address.
};

// Checks a setting by the rules, and then by a ping whether its address is free.
class CheckNetworkParameterProcesser final : public NetworkProcesserBase {
 public:
  void SetCheck(const NetworkCheck& check) { check_ = check; }

 private:
  Result Begin() override;
  void OnMessage(const NoticeMessage& message) override;

  NetworkCheck check_;
  NetworkVerdict verdict_ = NetworkVerdict::Sound;
  NetworkReason reason_ = NetworkReason::None;
};

class SetNetworkBootpProcesser final : public NetworkProcesserBase {
 public:
  void SetAssignment(const tsMAC_ADDRESS& mac, const tsNETWORK_SETTING& setting);

 private:
  Result Begin() override;
  void OnMessage(const NoticeMessage& message) override;

  tsMAC_ADDRESS mac_ = {};
  tsNETWORK_SETTING setting_ = {};
};
