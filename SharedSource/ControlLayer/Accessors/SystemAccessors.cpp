#include "SharedSource/ControlLayer/Accessors/SystemAccessors.h"

#include <algorithm>
#include <random>
#include <span>
#include <string_view>

#include "Common/Bytes.h"
#include "Common/SettingsKey.h"
#include "Platform/SettingsStore.h"
#include "SharedSource/ControlLayer/Accessors/Sources.h"

using namespace accessors;

namespace {

bool IsTaught(const tsBANK_LIST& bank) {
  return bank.byEnable && std::ranges::any_of(bank.bySensorType, [](uint8_t type) {
           return type != VsaType::None && type != VsaType::PositionAdjust;
         });
}

std::string RandomPassword() {
  std::random_device source;
  std::uniform_int_distribution<int> printable('!', '~');
  std::string password(MAX_PW_STR_LENGTH, '\0');
  std::ranges::generate(password, [&] { return static_cast<char>(printable(source)); });
  return password;
}

std::string MasterPassword() {
  const std::string stored = platform::GetSettingsStore().ReadText(kSettingsKey, "MasterPassword").value_or("");
  // An empty one would let anybody in.
  if (!stored.empty()) return stored.substr(0, MAX_PW_STR_LENGTH);
  static const std::string unguessable = RandomPassword();
  return unguessable;
}

}  // namespace

void InOutSettingAccessor::LoadData() {
  const tsIN_OUT_SETTING& setting = CommData_SystemSetting.sInOutSetting;
  inputs_ = {.eTypes = setting.sIn.byInType, .bSaveMaster = CommData_SystemSetting.bySaveMaster != 0};
  for (int input = 0; input < MAX_IN_NUM; ++input) {
    inputs_.eFuncs[input] = static_cast<teIN_PATTERN>(setting.sIn.abyPattern[input]);
    input_states_[input] = SensorState().wInputState >> input & 1;
  }
  const tsOUT_SETTING& out = setting.sOut;
  outputs_ = {
      .eMode = out.byOutType, .wDelay = out.wDelayTime, .wPulse = out.wOneShotTime, .wExtLight = out.wExtLightTime};
  for (int output = 0; output < MAX_OUT_NUM; ++output) {
    outputs_.eStyle[output] = out.abyNC[output] ? teOUTPUT_STYLES::NormallyClosed : teOUTPUT_STYLES::NormallyOpen;
    output_states_[output] = SensorState().wOutputState >> output & 1;
  }
  io_type_ = setting.byIoType;
  external_switch_ = CommData_SystemSetting.byExternalBankSwitch;
}

void PictureLogConditionAccessor::LoadData() {
  condition_ = CommData_SystemSetting.byPictureLogCondition;
  capacity_ = PictureLogCapacity();
  const bool color = CommData_IsColorSensor();
  capacity_with_ftp_ =
      color ? COLOR_CMOS_TYPE_FTP_ENABLED_LOG_IMAGE_MAX_NUM : MONO_CMOS_TYPE_FTP_ENABLED_LOG_IMAGE_MAX_NUM;
  capacity_without_ftp_ = color ? COLOR_CMOS_TYPE_LOG_IMAGE_MAX_NUM : MONO_CMOS_TYPE_LOG_IMAGE_MAX_NUM;
}

void InstallSettingAccessor::LoadData() {
  color_type_ = SensorCameraKind();
  has_taught_bank_ = std::ranges::any_of(std::span(CommData_BankList).first(SensorBankCount()), IsTaught);
  setup_ = CommData_SystemSetting.sSetup;
}

CameraSystemSettingAccessor::CameraSystemSettingAccessor() : master_password_(MasterPassword()) {}

void CameraSystemSettingAccessor::LoadData() {
  camera_name_ = WideNameOf(CommData_SystemSetting.sMachineName.awcMachineName);
  has_password_ = CommData_SystemSetting.byPasswordEnable;
  password_ = TextOf(CommData_SystemSetting.acPassword);
}

void CameraSystemInfoAccessor::LoadData() {
  const tsVISIONSENSOR_VERSION& info = CommData_SystemInfo;
  model_name_ = TextOf(CameraSpec().sModelName.acModelName);
  special_order_name_ = TextOf(CameraSpec().sModelName.acSOName);
  camera_name_ = WideNameOf(CommData_SystemSetting.sMachineName.awcMachineName);
  serial_number_ = TextOf(info.sProof.acSerialNo);
  mac_address_ = info.sProof.sMacAddress;
  network_enabled_ = CommData_NetworkSetting.byEnable;
  Copy(address_.abyAddr, CommData_NetworkSetting.abyIp);
  firmware_version_ = TextOf(info.acAplVersion);
  boot_version_ = TextOf(info.acBootVersion);
  fpga_version_ = TextOf(info.acFpgaVersion);
  update_version_ = TextOf(info.acUpdateVersion);
  fixture_version_ = TextOf(info.acJiguVersion);
}

void CameraOperationSettingAccessor::LoadData() { firmware_version_ = TextOf(CommData_SystemInfo.acAplVersion); }
