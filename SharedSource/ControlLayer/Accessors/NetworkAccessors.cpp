#include "SharedSource/ControlLayer/Accessors/NetworkAccessors.h"

#include <algorithm>
#include <span>

#include "Common/NetworkForms.h"
#include "SharedSource/DataIO/Model/CommData.h"

namespace {

// Where the firmware's version lies in a search answer's unnamed bytes.
constexpr size_t kFirmwareVersionOffset = 8;

template <size_t kCapacity>
std::span<const tsCAMERA_SEARCH_RSP> AnswersOf(const FoundSensors<kCapacity>& found) {
  return std::span(found.sensors).first(RecordError(found.count > kCapacity) ? kCapacity : found.count);
}

}  // namespace

void CameraNetworkSettingAccessor::LoadData() {
  mac_address_ = CommData_SystemInfo.sProof.sMacAddress;
  network_ = FrontEndFormOf(CommData_NetworkSetting);
  setting_version_ = CommData_SystemInfo.sSettingVersion;
}

void FtpSettingAccessor::LoadData() {
  const tsFTPConfig& ftp = CommData_SystemSetting.sFTP;
  enabled_ = ftp.byEnable;
  setting_ = {
      .sConnection = {.wPortNo = ftp.sConnection.wPortNo, .bPassive = ftp.sConnection.byPASV != 0},
      .sTransfer = {.eTrigger = ftp.byTransferTrig,
                    .bSubDir = ftp.byCreateSubDir != 0,
                    .wMaxFileIndex = ftp.wMaxFileIndex},
      .bError = ftp.byFTPError != 0,
      .eImageFormat = ftp.byFileType,
      .bAppendResult = ftp.byAppendResult != 0,
  };
  Copy(setting_.sConnection.sAddr.abyAddr, ftp.sConnection.abyIp);
  StringUtility_MultiByteToWide(setting_.sConnection.awcUserName, TextOf(ftp.sConnection.acUserName));
  StringUtility_MultiByteToWide(setting_.sConnection.awcPassword, TextOf(ftp.sConnection.acPassword));
  StringUtility_MultiByteToWide(setting_.sTransfer.awcDirectory, TextOf(ftp.acDirectory));
  StringUtility_MultiByteToWide(setting_.sTransfer.awcFilePrefix, TextOf(ftp.acFilePrefix));
}

void FieldNetworkAccessor::LoadData() { config_ = CommData_SystemSetting.sFieldNetwork; }

void CameraSearchResultAccessor::LoadData() {
  count_ = 0;
  slots_ = {};
  const std::array lists = {AnswersOf(GUIData_SearchResult), AnswersOf(GUIData_BootpResult)};
  for (const bool has_address : {true, false}) {
    for (const auto answers : lists) {
      for (const tsCAMERA_SEARCH_RSP& answer : answers) {
        if ((answer.sNetwork.byEnable != 0) == has_address) Add(answer);
      }
    }
  }
}

void CameraSearchResultAccessor::Add(const tsCAMERA_SEARCH_RSP& answer) {
  Slot& slot = slots_[count_++];
  std::ranges::copy(answer.sModelName.acModelName, slot.model_name);
  std::ranges::copy(answer.sModelName.acSOName, slot.special_order_name);
  std::copy_n(answer.abyReserved + kFirmwareVersionOffset, MAX_VERSION_STR_LENGTH, slot.firmware_version);
  std::ranges::copy(answer.acSerialNo, slot.serial_number);
  slot.name = accessors::WideNameOf(answer.sMachineName.awcMachineName);
  slot.network = FrontEndFormOf(answer.sNetwork);
  slot.mac_address = answer.sMacAddress;
}

bool CameraSearchResultAccessor::IsSlot(uint16_t slot, std::source_location where) const {
  if (!Has(slots_, slot, where)) return false;
  RecordError(slot >= count_, where);
  return true;
}

void ConnectionInfoAccessor::LoadData() { info_ = GUIData_ConnectInfo; }
