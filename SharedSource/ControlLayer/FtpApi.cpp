#include "SharedSource/ControlLayer/FtpApi.h"

#include <source_location>
#include <string_view>

#include "Common/Bytes.h"
#include "Common/StringUtility.h"
#include "Common/TerminalCommon.h"
#include "SharedSource/ControlLayer/Commands/FtpProcessers.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/Rollback.h"
#include "SharedSource/ControlLayer/SystemSettingChange.h"
#include "SharedSource/DataIO/Link/ConnectLib.h"
#include "SharedSource/DataIO/Model/CommData.h"

namespace {

constexpr uint32_t kMaxHandshake = 1;

namespace AddressVerdict {
constexpr uint32_t Usable = 0;
constexpr uint32_t Unusable = 1;
constexpr uint32_t SensorCommandPort = 2;
}  // namespace AddressVerdict

Refusal RequireIdleWith(VersionGate gate, std::source_location where = std::source_location::current()) {
  if (const Refusal refusal = RequireFeature(gate)) return refusal;
  return RequireState(StateSet::Setting, where);
}

Refusal RequireIdleWithFtpOn(std::source_location where = std::source_location::current()) {
  if (const Refusal refusal = RequireFeature(VersionGate::FtpClient)) return refusal;
  if (!CommData_SystemSetting.sFTP.byEnable) return Result::Refused;
  return RequireState(StateSet::Setting, where);
}

bool HasValidTrigger(const tsFTP_SETTING& setting) {
  return setting.sTransfer.eTrigger >= 0 && setting.sTransfer.eTrigger <= kMaxFtpTrigger;
}

void ConvertText(const char16_t (&text)[MAX_FTP_STR_LENGTH + 1], char (&field)[MAX_FTP_STR_LENGTH]) {
  Clear(field);
  StringUtility_WideToMultiByte(TextOf(text).substr(0, MAX_FTP_STR_LENGTH), field);
}

void ConvertSetting(uint32_t enable, const tsFTP_SETTING& setting, tsFTPConfig& ftp) {
  ftp.byEnable = NarrowU32ToU8(enable);
  ftp.byFTPError = Narrow<uint8_t>(setting.bError);
  ftp.byFileType = Narrow<uint8_t>(setting.eImageFormat);
  ftp.byAppendResult = Narrow<uint8_t>(setting.bAppendResult);

  const tsFTP_SETTING_TRANSFER& transfer = setting.sTransfer;
  ftp.byTransferTrig = Narrow<uint8_t>(transfer.eTrigger);
  ftp.byCreateSubDir = Narrow<uint8_t>(transfer.bSubDir);
  ftp.wMaxFileIndex = transfer.wMaxFileIndex;
  ConvertText(transfer.awcDirectory, ftp.acDirectory);
  ConvertText(transfer.awcFilePrefix, ftp.acFilePrefix);

  const tsFTP_SETTING_CONNECTION& server = setting.sConnection;
  Copy(ftp.sConnection.abyIp, server.sAddr.abyAddr);
  ftp.sConnection.wPortNo = server.wPortNo;
  ftp.sConnection.byPASV = Narrow<uint8_t>(server.bPassive);
  ConvertText(server.awcUserName, ftp.sConnection.acUserName);
  ConvertText(server.awcPassword, ftp.sConnection.acPassword);
}

uint32_t JudgeServer(const tsNETWORK_ADDR& address, uint16_t port) {
  if (SameBytes(address.abyAddr, CommData_NetworkSetting.abyIp)) {
    if (port == kFieldNetworkPort) return AddressVerdict::Unusable;
    if (port == CommData_NetworkSetting.wPortNo) return AddressVerdict::SensorCommandPort;
  }
  const bool unicast = ConnectLib_IsUnicastAddress(ConnectLib_AddressToNumber(address.abyAddr));
  return unicast ? AddressVerdict::Usable : AddressVerdict::Unusable;
}

bool IsUsableFolderName(std::u16string_view name) {
  const auto may_be_outermost = [](char16_t unit) { return unit != u' ' && unit != u'.'; };
  return !name.empty() && may_be_outermost(name.front()) && may_be_outermost(name.back());
}

// Only the names that end within the sensor's field, or right behind it, are judged.
bool IsUsableDirectory(std::u16string_view directory) {
  if (directory.empty()) return true;
  size_t start = 0;
  for (size_t end = 0; end <= directory.size() && end <= MAX_FTP_STR_LENGTH; ++end) {
    if (end < directory.size() && directory[end] != u'/') continue;
    if (!IsUsableFolderName(directory.substr(start, end - start))) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

Result qtxSetFtpSetting(uint32_t enable, const tsFTP_SETTING& setting) {
  if (const auto refusal = RequireIdleWith(VersionGate::FtpClient)) return *refusal;
  if (RecordError(!HasValidTrigger(setting))) return Result::InvalidArgument;
  SystemSettingChange system;
  ConvertSetting(enable, setting, system->sFTP);
  return system.Store();
}

Result qtxCheckFtpAddr(const tsNETWORK_ADDR& address, uint16_t port, uint32_t* verdict) {
  if (RecordError(!verdict)) return Result::InvalidArgument;
  *verdict = JudgeServer(address, port);
  return Result::Ok;
}

Result qtxCheckFtpDirectory(const char16_t* directory, uint32_t* usable) {
  if (RecordError(!directory || !usable)) return Result::InvalidArgument;
  *usable = IsUsableDirectory(directory);
  return Result::Ok;
}

Result qtxExecuteFtpTest(const tsFTP_SETTING& setting) {
  if (const auto refusal = RequireIdleWith(VersionGate::FtpClient)) return *refusal;
  if (Sensor().IsSimulator()) return Result::NotAllowed;
  if (RecordError(!HasValidTrigger(setting))) return Result::InvalidArgument;
  Rollback ftp(CommData_SystemSetting.sFTP);
  ConvertSetting(true, setting, *ftp);
  if (const Result sent = ftp.KeepIf(Report(Sensor().SetVisionsensorSystemSetting())); Failed(sent)) return sent;

  auto& command = Controller().Command<FtpTestProcesser>();
  command.SetSettingToRestore(ftp.saved());
  return Controller().StartAsyncProcess(command);
}

Result qtxWaitFtpTransfer() {
  if (const auto refusal = RequireIdleWithFtpOn()) return *refusal;
  return Controller().StartAsyncProcess(Controller().Command<WaitFtpTransferProcesser>());
}

Result qtxAbortWaitFtpTransfer() {
  return Controller().CancelAsyncProcess(Controller().Command<WaitFtpTransferProcesser>());
}

Result qtxCheckFtpTransfer(uint16_t* images_left) {
  if (RecordError(!images_left)) return Result::InvalidArgument;
  if (const auto refusal = RequireIdleWithFtpOn()) return *refusal;
  *images_left = 0;
  const Result result = Report(Sensor().GetFtpTransferStatus(*images_left));
  return Failed(result) || *images_left != 0 ? result : Report(Sensor().EndFtpTransfer(false));
}

Result qtxSetFieldNetwork(uint32_t protocol, uint32_t handshake) {
  if (RecordError(protocol > FieldNetworkProtocol::Last || handshake > kMaxHandshake)) return Result::InvalidArgument;
  if (const auto refusal = RequireIdleWith(VersionGate::FieldNetwork)) return *refusal;
  SystemSettingChange system;
  system->sFieldNetwork.byProtocol = NarrowU32ToU8(protocol);
  system->sFieldNetwork.byDataHandshake = NarrowU32ToU8(handshake);
  return system.Store();
}
