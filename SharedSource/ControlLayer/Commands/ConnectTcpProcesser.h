// The automatic connection, up to the point where the link is open and the sensor's mode and model are known.
//
// Without a target it picks the address beside the PC's own, and pings it. If that is answered, a search must show that
// it was the one sensor. If not, a search and a BOOTP assignment run side by side, and the sensor that either of them
// finds is given the address by broadcast.

#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "SharedSource/ControlLayer/Commands/ConnectProcessers.h"
#include "SharedSource/DataIO/Link/NetworkTask.h"
#include "SharedSource/DataIO/Model/SysLogRing.h"

struct AutoConnectOrder {
  AutoConnectKind kind = AutoConnectKind::StoredInfo;
  tsCONNECT_TARGET target = {};
  tsNETWORK_SETTING pc = {};  // All zero when it is not known.
  bool long_search = false;
};

class ConnectTcpProcesser final : public ConnectProcesserBase {
 public:
  void SetOrder(const AutoConnectOrder& order) { order_ = order; }

  // The user lets us take the sensor over. False when nobody had asked: that is reported, and the command must be
  // ended.
  [[nodiscard]] bool Confirm();

  // Copies plain values only, so any thread may call it.
  static SysLogConnectStatus GetStatus();

 private:
  // The system log holds the numbers of both.
  enum class Phase : uint32_t { AutomaticAddress = 0, Target = 1, DelayedTarget = 2, OtherTarget = 3 };
  enum class State : uint32_t {
    Connecting = 0,
    ClosingOldLink = 1,
    Delaying = 2,
    PausingBeforeRetry = 3,
    PingingAddress = 4,
    SearchingAtAddress = 5,
    SearchingAndAssigning = 6,
    StoppingAfterFind = 7,     // Waits for the other one of search and assignment.
    StoppingAfterFailure = 8,  // Likewise.
    SettingAddress = 9,
    ConnectingToAddress = 10,
    CheckingSensor = 11,
    Asking = 12,
    AskingAboutProfinet = 13,
    Confirmed = 14,
  };

  struct Status {
    Phase phase;
    State state;
    uint32_t retries;  // Of whatever the state repeats.
    bool bootp_done;
    bool search_done;
  };

  struct Progress {
    bool cancel_requested = false;
    bool address_assigned = false;   // By BOOTP, to `answered_mac`.
    bool sensor_at_address = false;  // The sensor found needs no new address.
    tsMAC_ADDRESS answered_mac = {};
    uint16_t port = 0;  // Of the sensor at the automatic address.
    ConnectFailure reason = ConnectFailure::Unspecified;
    teERROR_CODE stored_code = teERROR_CODE::None;

    // A failed attempt to connect is repeated within this time.
    tsCONNECT_TARGET peer = {};
    std::optional<TimeLimit> connect_window;
  };

  Result Begin() override;
  void Finish() override;
  Result Cancel() override;
  bool IsExpectedMessage(const NoticeMessage& message) const override;
  void OnMessage(const NoticeMessage& message) override;
  void OnTimer() override;

  void Start();
  void GoTo(State state);
  void RunStep(State state);
  void Connect(const tsCONNECT_TARGET& target);
  void PingAutomaticAddress();
  void StartSearchAndAssignment();
  void SetAddress();
  void CheckSensor();

  void OnLinkOpened();
  void OnLinkNotOpened();
  void OnPingEnded(teERROR_CODE code);
  void OnSearchEnded(teERROR_CODE code);
  void OnSearchAtAddressEnded(size_t count);
  void OnSearchBesideAssignmentEnded(teERROR_CODE code, size_t count);
  void OnAssignmentEnded(teERROR_CODE code);
  void OnAddressSettingEnded(teERROR_CODE code);

  // `next`, unless the user has to be asked first because something relies on the found sensor's address.
  State AskingOr(State next) const;
  tsNETWORK_SETTING NewSetting() const;
  void StopTasks(State waiting);
  void StoreUnlessSilence(teERROR_CODE code);

  // Fails the command unless the code means success, which it tells.
  bool Check(teERROR_CODE code);
  void Fail(teERROR_CODE code = teERROR_CODE::None);
  void Fail(ConnectFailure reason, teERROR_CODE code = teERROR_CODE::None);

  // Static, because the system log may read it before the command is built and after it is destroyed.
  static inline Status status_ = {};

  AutoConnectOrder order_;
  Progress progress_;
};
