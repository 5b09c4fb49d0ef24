/*
 * Connects a simulator made from a backup file's system information, and tells later whether its
 * settings have changed. Connecting fills CommData_SystemInfo from the file, overwrites its
 * version fields, makes the simulator from it and then takes the controller into the base state.
 * The comparison needs a snapshot first: qtxBackupSimulatorSetting resets
 * GUIData_PictureLogChanged and fills the stores that qtxCompareSimulatorSetting reads.
 */
#include "SharedSource/ControlLayer/SimulatorApi.h"

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/SimulatorStores.h"

namespace {

namespace Difference {
constexpr uint32_t PictureLog = 0x1;
constexpr uint32_t SystemSetting = 0x2;
constexpr uint32_t Bank = 0x4;
}  // namespace Difference

// Whatever firmware the backup came from, the simulator can do what this library can.
void SetSimulatorVersions(tsVISIONSENSOR_VERSION& model) {
  const auto set = [](tsSETTING_VERSION& version, uint16_t major, uint16_t minor) {
    version.wMajorVersion = major;
    version.wMinorVersion = minor;
    version.wSpecialOrderVersion = 0;
  };
  set(model.sCommVersion, 1, 2);
  set(model.sImageVersion, 1, 1);
  set(model.sSettingVersion, 1, 2);
}

teERROR_CODE CreateSimulator(const char16_t* path) {
  teERROR_CODE code = CommDataFileLib_ReadSimulatorSetting(path, CommData_SystemInfo);
  // The file is closed before the simulator is made, and a failure to close it ends the attempt
  // just as a failure to read does.
  if (Succeeded(code)) code = CommDataFileLib_CloseZuaFile();
  if (Failed(code)) return code;
  SetSimulatorVersions(CommData_SystemInfo);
  return CommLibIF_ConnectSimulator(CommData_SystemInfo);
}

}  // namespace

Result qtxConnectSimulator(const char16_t* path) {
  CorvaneImpl& controller = Controller();
  if (RecordError(!path)) return Result::InvalidArgument;
  if (const auto refusal = RequireNoConnecting()) return *refusal;
  if (controller.state().IsActive()) return Result::Refused;
  // Connecting or a backup of the library's logs, which would end without a word.
  if (const auto refusal = RequireNoCommand()) return *refusal;

  controller.BeginConnecting();
  controller.ClearSensorData();
  // From here on the outcome travels as a notice, so a failure posts its code and the call itself
  // still returns Ok.
  if (const teERROR_CODE code = CreateSimulator(path); Failed(code)) {
    PostToMainWindow(Notice::ConnectFailed, 0, code);
    return Result::Ok;
  }

  controller.PrepareConnection();
  controller.EnterConnectedState(OperationState::Base);
  controller.EstablishConnection();
  controller.PostConnected();
  return Result::Ok;
}

Result qtxBackupSimulatorSetting() {
  GUIData_PictureLogChanged = false;
  Copy(GUIData_SimulatorSystemSetting, CommData_SystemSetting);
  Clear(GUIData_SimulatorBanks);
  // A bank that cannot be read ends the snapshot, and the banks after it stay zero.
  for (int bank = 0; bank < BANK_MAX_NUM; ++bank) {
    const Result result = Report(Sensor().GetBankSetting(bank, &GUIData_SimulatorBanks[bank]));
    if (Failed(result)) return result;
  }
  return Result::Ok;
}

Result qtxCompareSimulatorSetting(uint32_t* differences) {
  if (RecordError(!differences)) return Result::InvalidArgument;
  *differences = GUIData_PictureLogChanged ? Difference::PictureLog : 0;

  // The start bank is taken over into the snapshot itself, so that choosing another cannot make
  // the bytes differ.
  GUIData_SimulatorSystemSetting.byInternalBankNo = CommData_SystemSetting.byInternalBankNo;
  if (!SameBytes(GUIData_SimulatorSystemSetting, CommData_SystemSetting)) *differences |= Difference::SystemSetting;

  // One differing bank settles the answer, so the reading stops there. If the system setting and
  // bank 2 differ, banks 0 to 2 are read and the sum is 2 + 4 = 6.
  for (int bank = 0; bank < BANK_MAX_NUM && !(*differences & Difference::Bank); ++bank) {
    const Result result = Report(Sensor().GetBankSetting(bank, &GUIData_BankRollback));
    if (Failed(result)) return result;
    if (!SameBytes(GUIData_BankRollback, GUIData_SimulatorBanks[bank])) *differences |= Difference::Bank;
  }
  return Result::Ok;
}
