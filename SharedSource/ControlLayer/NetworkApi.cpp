/*
 * Starts the asynchronous commands that find, ping, check and address sensors, and compares or
 * changes the connected sensor's own network setting. The functions that give a command parameters
 * first refuse while a command is running, then fill the command object held by the controller,
 * then start it. The others report straight to the caller. Those that talk to the sensor do so
 * through CommData_NetworkSetting, and a Rollback puts that back unless it is told to keep the
 * change.
 */
#include "SharedSource/ControlLayer/NetworkApi.h"

#include <bit>

#include "SharedSource/ControlLayer/Commands/NetworkProcessers.h"
#include "SharedSource/ControlLayer/ConnectionInfo.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/Rollback.h"
#include "SharedSource/DataIO/Model/CommData.h"

Result qtxSearchCamera() { return Controller().StartAsyncProcess(Controller().Command<SearchCameraProcesser>()); }

Result qtxCheckTargetExist(const tsNETWORK_ADDR& address, uint32_t timeout_ms) {
  // Comes before SetTarget, so that the parameters of a command still running are not overwritten.
  if (const auto refusal = RequireNoCommand()) return *refusal;
  auto& command = Controller().Command<CheckTargetExistProcesser>();
  command.SetTarget(address, std::chrono::milliseconds(timeout_ms));
  return Controller().StartAsyncProcess(command);
}

Result qtxCheckNetworkParameter(uint32_t kind, const tsNET_SETTING& setting, uint16_t port,
                                uint32_t own_address_allowed, const tsNET_SETTING* pc, bool same_gateway_allowed) {
  if (const auto refusal = RequireNoCommand()) return *refusal;
  if (RecordError(kind == 0)) return Result::InvalidArgument;

  // The gateway test is left out only when the caller allows it and the sensor supports it; either
  // one alone still applies the test.
  const bool skip_gateway_test = same_gateway_allowed && VersionInfo_IsGatewaySameSupported();
  auto& command = Controller().Command<CheckNetworkParameterProcesser>();
  command.SetCheck({.sensor = ToNetworkSetting(setting, port),
                    .pc = pc ? ToNetworkSetting(*pc) : tsNETWORK_SETTING{},
                    .gateway_test = skip_gateway_test ? GatewayTest::Skip : GatewayTest::Apply,
                    .own_address_allowed = own_address_allowed != 0});
  return Controller().StartAsyncProcess(command);
}

Result qtxSetUndefinedCameraNetwork(const tsMAC_ADDR& mac, const sNET_SETTING& setting) {
  if (const auto refusal = RequireNoCommand()) return *refusal;
  auto& command = Controller().Command<SetNetworkBootpProcesser>();
  command.SetAssignment(std::bit_cast<tsMAC_ADDRESS>(mac), ToNetworkSetting(setting));
  return Controller().StartAsyncProcess(command);
}

Result qtxCheckNetworkParameterForProfinet(const tsNET_SETTING& setting, int32_t* outside) {
  if (RecordError(!outside)) return Result::InvalidArgument;
  const uint32_t gateway = ConnectLib_AddressToNumber(setting.abyGateway);
  // A zero gateway means none and counts as inside. Example: with a mask of 24 set bits, a gateway
  // that differs from the address only in the last byte gives 0, and one that differs in the third
  // byte gives 1.
  const uint32_t mask = ConnectLib_AddressToNumber(setting.abyMask);
  *outside = gateway != 0 && (gateway & mask) != (ConnectLib_AddressToNumber(setting.abyIP) & mask);
  return Result::Ok;
}

Result qtxCompareCameraNetwork(int32_t enable, const tsNET_SETTING& setting, uint16_t port, int32_t* same) {
  if (RecordError(!same)) return Result::InvalidArgument;
  // Works on the model alone, without asking the sensor. `enable` is compared as exactly 0 or 1,
  // so no other value may stand for true.
  const tsNETWORK_SETTING& known = CommData_NetworkSetting;
  *same = enable == (known.byEnable ? 1 : 0) && port == known.wPortNo &&
          (!enable || ConnectLib_HaveSameAddresses(ToNetworkSetting(setting), known));
  return Result::Ok;
}

Result qtxCompareCameraNetworkMemory(int32_t* same) {
  if (RecordError(!same)) return Result::InvalidArgument;
  // Never told to keep anything, so the model gets its old setting back on every return, after
  // success too.
  const Rollback received(CommData_NetworkSetting);
  if (const Result result = Report(Sensor().GetNetworkSetting(NetworkSelector::Stored)); Failed(result)) return result;
  // The second read lands in the same model field, so the first answer has to be copied out before
  // it.
  const tsNETWORK_SETTING stored = *received;
  if (const Result result = Report(Sensor().GetNetworkSetting(NetworkSelector::InUse)); Failed(result)) return result;
  *same = !stored.byEnable == !received->byEnable && ConnectLib_HaveSameAddresses(stored, *received);
  return Result::Ok;
}

Result qtxSaveCameraNetwork(const tsNET_SETTING& setting, uint16_t port) {
  if (RecordError(!IsStorableSetting(setting))) return Result::InvalidArgument;
  // No particular sensor state is asked for here, unlike in qtxInitializeCameraNetwork.
  if (const auto refusal = RequireConnected()) return *refusal;
  if (const auto refusal = RequireNoCommand()) return *refusal;

  Rollback network(CommData_NetworkSetting);
  // The send takes no arguments: the model must hold the new setting first, and gets the old one
  // back if the send fails.
  EnableAddresses(*network, setting);
  network->wPortNo = port;
  return network.KeepIf(Report(Sensor().SetNetworkSetting()));
}

Result qtxInitializeCameraNetwork() {
  if (const auto refusal = RequireIdle(StateSet::Setting)) return *refusal;
  // Only the enable flag and the port change; the addresses in the model stay.
  Rollback network(CommData_NetworkSetting);
  network->byEnable = 0;
  network->wPortNo = kDefaultSensorPort;
  return network.KeepIf(Report(Sensor().SetNetworkSetting()));
}
