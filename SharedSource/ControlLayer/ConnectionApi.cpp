/*
 * Turns the front end's connection calls into work for the controller: arguments and refusals are
 * checked first, then a command object is filled in and handed to StartConnecting. What such a
 * call returns tells only how the start went, and the outcome follows as a notice. Confirming or
 * cancelling reaches the same ConnectTcpProcesser object that qtxAutoConnect filled in. The
 * functions for the stored target change GUIData_ConnectInfo and start no command.
 */
#include "SharedSource/ControlLayer/ConnectionApi.h"

#include "Common/Records/Values.h"
#include "SharedSource/ControlLayer/Commands/ConnectProcessers.h"
#include "SharedSource/ControlLayer/Commands/ConnectTcpProcesser.h"
#include "SharedSource/ControlLayer/ConnectionInfo.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/Rollback.h"
#include "SharedSource/DataIO/Link/ConnectLib.h"
#include "SharedSource/LibraryIF/StoreDataLibIF.h"

namespace {

// The modes of qtxAutoConnect below this one are the values of AutoConnectKind.
constexpr uint32_t kLongSearchMode = 4;

bool IsConnectionType(uint32_t type) { return type <= ToByte(ConnectionType::FixedTarget); }

Result ReportSaving(teERROR_CODE code) { return ErrorManager::Push(code) ? Result::Ok : Result::NotStored; }

}  // namespace

Result qtxInitConnectionInfo(const tsNET_SETTING* pc) {
  // A null `pc` is recorded as an error, yet the link library is still called, with a setting that
  // ToNetworkSetting has not enabled.
  return Report(ConnectLib_InitConnectionInfo(RecordError(!pc) ? tsNETWORK_SETTING{} : ToNetworkSetting(*pc)));
}

Result qtxConnect(const tsNETWORK_ADDR& address) {
  if (const auto refusal = RequireNoConnecting()) return *refusal;
  if (const auto refusal = RequireState(StateSet::NotConnected)) return *refusal;

  // There is one object for each command class, so its target may change only after the refusals
  // above.
  auto& command = Controller().Command<ConnectingCameraProcesser>();
  command.SetTarget({address, kDefaultSensorPort});
  return Controller().StartConnecting(command);
}

Result qtxAutoConnect(uint32_t mode, const tsCONNECT_TARGET* target, const tsNET_SETTING* pc) {
  const bool long_search = mode == kLongSearchMode;
  // Mode 4 becomes StoredInfo with the long search. A mode of 9 gives a kind without a name, which
  // the next check refuses before it is used.
  const AutoConnectKind kind = long_search ? AutoConnectKind::StoredInfo : AutoConnectKind{mode};
  if (RecordError(mode > kLongSearchMode || (kind != AutoConnectKind::StoredInfo && !target))) {
    return Result::InvalidArgument;
  }
  if (const auto refusal = RequireNoConnecting()) return *refusal;
  // No state is required here, since an open connection is to be replaced. Both refusals must
  // precede the pause, or a refused call would leave the cycle paused.
  if (const auto refusal = RequireNoCommand()) return *refusal;

  // The new connection ends the pause.
  Controller().PauseMonitoring();
  auto& command = Controller().Command<ConnectTcpProcesser>();
  command.SetOrder(
      {kind, target ? *target : tsCONNECT_TARGET{}, pc ? ToNetworkSetting(*pc) : tsNETWORK_SETTING{}, long_search});
  return Controller().StartConnecting(command);
}

Result qtxConfirmAutoConnect(uint32_t confirm) {
  CorvaneImpl& controller = Controller();
  auto& command = controller.Command<ConnectTcpProcesser>();
  if (!controller.IsCurrent(command)) return Result::NotAllowed;
  if (!confirm) {
    // No notice will come back to end the making of this connection, so the flag is cleared by
    // hand; otherwise every later attempt would be refused.
    controller.FinishAsyncProcess();
    controller.EndConnectingWithoutNotice();
  } else if (!command.Confirm()) {
    controller.FinishAsyncProcess();
  }
  return Result::Ok;
}

Result qtxCancelAutoConnect() { return Controller().CancelAsyncProcess(Controller().Command<ConnectTcpProcesser>()); }

Result qtxAutoConnect() {
  const auto address = ReadAddressFile();
  if (RecordError(!address)) return Result::InvalidArgument;
  return qtxConnect(*address);
}

Result qtxDisconnect() {
  Controller().CloseConnection();
  return Result::Ok;
}

Result qtxGetAutoAssignIP(tsNETWORK_ADDR* address, const tsNET_SETTING* pc) {
  if (RecordError(!address || !pc)) return Result::InvalidArgument;
  // When nothing is found, the caller's address is overwritten with kNoAddress.
  const auto found = ConnectLib_GetAutoAssignIp(kNoAddress.abyAddr, ToNetworkSetting(*pc));
  *address = found.value_or(kNoAddress);
  return found ? Result::Ok : Report(teERROR_CODE::InvalidNetworkParameter);
}

Result qtxSetConnectionInfo(uint32_t type, const tsCONNECT_TARGET* target) {
  if (RecordError(!IsConnectionType(type))) return Result::InvalidArgument;
  return ReportSaving(StoreConnectionInfo(static_cast<ConnectionType>(type), target));
}

Result qtxSetConnectionType(uint32_t type, bool save) {
  if (RecordError(!IsConnectionType(type))) return Result::InvalidArgument;
  // Saving takes no argument, so the type is set in the model first. A failed save rolls it back;
  // without `save` the change stays in memory only.
  Rollback info(GUIData_ConnectInfo);
  info->type = static_cast<ConnectionType>(type);
  return info.KeepIf(save ? ReportSaving(StoreDataLibIF_SaveConnectInfo()) : Result::Ok);
}

Result qtxClearConnectionHistoryList() { return Result::Ok; }

Result qtxCancelConnect() { return Result::Ok; }
