/*
 * Measures, starts and cancels backups of the sensor's memory, and inspects and restores backup
 * files. Measuring runs within the call and borrows the data model, so the monitoring cycle is
 * paused around it and the model is read back afterwards. Backup and restore only check their
 * arguments and the state here, then hand over to a command of the controller. The bank mask and
 * setting counter that measuring returns are meant to be passed on to the backup, as the
 * diagnostic backup does in one go. Inspecting a file reports the file's own trouble through an
 * output and not through the returned Result.
 */
#include "SharedSource/ControlLayer/BackupApi.h"

#include <algorithm>
#include <bit>
#include <span>
#include <string>

#include "Common/Bytes.h"
#include "Common/NetworkForms.h"
#include "Common/TerminalCommon.h"
#include "SharedSource/ControlLayer/BackupFileUse.h"
#include "SharedSource/ControlLayer/Commands/BackupProcessers.h"
#include "SharedSource/ControlLayer/Commands/RecoverProcesser.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/FileOutcomes.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/MonitoringPause.h"
#include "SharedSource/ControlLayer/Rollback.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/TunedVsa.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Model/ConnectionStores.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/LibraryIF/StoreDataLibIF.h"

namespace {

bool IsConnected() { return Controller().state().IsActive(); }

// Measuring reads another bank and the unmasked bank list into the data model, so both are read again in any case.
Result MeasureBackup(BackupDataInfo& info) {
  // The size is worked out from the model, so the model is first brought up to date with the
  // sensor.
  teERROR_CODE code = Controller().RefreshSensorData(Refresh::Everything);
  if (Succeeded(code)) code = CommDataFileLib_GetBackupDataInfo(info);
  // Reported before the read-back reuses `code`, so that a failure to measure is neither lost nor
  // left unreported.
  const Result result = Report(code);
  // Without a link nothing can be read back, and the first result already tells why.
  if (!IsConnected()) return result;

  code = Controller().ReadRunningBank();
  if (Succeeded(code)) code = Controller().ReadBankList();
  const Result read_back = Report(code);
  // A failed read-back outranks the measurement's own result, because the model may then still
  // hold another bank.
  return Failed(read_back) ? read_back : result;
}

// The cycle will not notice a change whose counter has come in during the pause. Only a lost link counts as a failure,
// since the cycle tries again by itself.
Result CatchUpAndResume(MonitoringPause& pause) {
  CorvaneImpl& controller = Controller();
  const MonitorCycle& monitor = controller.monitor();
  // Compares the newest counter in the model with the one that the cycle last acted on. If the
  // cycle stands at 7 and the model at 8, the bank settings are reloaded. A read that was already
  // due before the pause has the same effect.
  const bool moved = SettingChangeInfo().dwActiveSettingChangeCounter != monitor.counters.dwActiveSettingChangeCounter;
  if (moved || monitor.bank_read_due) Report(controller.ReloadBankSettings());
  // The connection is asked for again after each step, since the reload itself may have lost it.
  if (IsConnected()) Report(controller.CheckSystemSettingCounter());
  return IsConnected() ? Report(pause.Resume()) : Result::NotConnected;
}

bool StoreSaveLogChoice(bool save_log) {
  Rollback choice(GUIData_SystemInfo.save_log);
  *choice = save_log;
  // The call is told only which group to store, so the new choice must already be in the model. If
  // storing fails, the Rollback puts the old choice back.
  const bool stored = ErrorManager::Push(GUIData_ApplyViewSetting(ViewSettingGroup::SaveLog));
  if (stored) choice.Keep();
  return stored;
}

Result BackupMemory(const char16_t* path, uint32_t bank_mask, int16_t picture_count, uint32_t setting_counter,
                    bool remember_choice, bool reset_statistics) {
  // This comes before the other checks, so the choice is remembered even if the backup is then
  // refused. A choice that cannot be stored stops the backup.
  if (remember_choice && !StoreSaveLogChoice(picture_count >= 0)) return Result::NotStored;
  // A negative count means no picture log. Thus -1 stores the choice as off and backs up 0
  // pictures, while 0 stores it as on and also backs up 0 pictures.
  const uint16_t pictures = std::max<int16_t>(picture_count, 0);
  if (RecordError(!path || pictures > PictureLogCapacity())) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::BaseOrRunMonitor)) return *refusal;

  auto& command = Controller().Command<BackupCameraMemoryProcesser>();
  command.SetParameter({path, bank_mask, pictures, setting_counter, reset_statistics});
  return Controller().StartAsyncProcess(command);
}

Result RecoverMemory(const char16_t* path, uint32_t bank_mask, bool simulator, bool full) {
  if (RecordError(!path)) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::Base)) return *refusal;
  // Only a restore into the simulator asks this. A real sensor's restore has passed the state
  // check above and goes on.
  if (const auto refusal = simulator ? RequireNoRealSensor() : std::nullopt) return *refusal;
  // It switches the banks that it writes, and could leave the tuned one behind without its tools.
  if (RecordError(IsTuningRunOpen())) return Result::NotAllowed;

  auto& command = Controller().Command<RecoverCameraMemoryProcesser>();
  command.SetParameter({path, bank_mask, simulator, full});
  return Controller().StartAsyncProcess(command);
}

void CompareNetworkFeatures(const tsVISIONSENSOR_SYSTEM_SETTING& file, tsRECOVER_EXTEND_INFO& info) {
  const tsVISIONSENSOR_SYSTEM_SETTING& sensor = CommData_SystemSetting;
  const bool protocol_changes = sensor.sFieldNetwork.byProtocol != file.sFieldNetwork.byProtocol;
  const bool ftp_switches = sensor.sFTP.byEnable != file.sFTP.byEnable;
  // The FTP settings are compared only if the file switches FTP on. If it is off on both sides,
  // differences in the rest do not count as a change.
  const bool ftp_changes = ftp_switches || (file.sFTP.byEnable && !SameBytes(sensor.sFTP, file.sFTP));
  // The same protocol change is an error on an automatic connection but only calls for a reboot on
  // others. An FTP change raises the error flag too, and on other connections shows only in
  // bChange_FtpEnabled, if it switches FTP on or off.
  if (GUIData_ConnectInfo.type == ConnectionType::Automatic) {
    info.bError_Change_FieldNW_FTP = protocol_changes || ftp_changes;
  } else {
    info.bReboot_Change_FieldNW = protocol_changes;
  }
  info.bChange_FtpEnabled = ftp_switches;
  info.bFtpEnabled = file.sFTP.byEnable;
  info.eFieldNwProtocol = file.sFieldNetwork.byProtocol;
}

teERROR_CODE GetRecoverExtendInfo(tsRECOVER_EXTEND_INFO& info) {
  // Clearing first gives zeros for whatever is not reached: after a failed read, or when the
  // sensor supports neither feature and the comparison is skipped.
  Clear(info);
  tsNETWORK_SETTING network;
  if (const teERROR_CODE code = CommDataFileLib_ReadZuaVsns(network); Failed(code)) return code;
  info.sCameraNetwork = FrontEndFormOf(network);

  tsVISIONSENSOR_SYSTEM_SETTING system;
  if (const teERROR_CODE code = CommDataFileLib_ReadZuaVsss(system); Failed(code)) return code;
  info.eIoType = system.sInOutSetting.byIoType;
  if (VersionInfo_IsSupportedBySensor(VersionGate::FieldNetwork) ||
      VersionInfo_IsSupportedBySensor(VersionGate::FtpClient)) {
    CompareNetworkFeatures(system, info);
  }
  return teERROR_CODE::None;
}

teERROR_CODE ReadSensorName(std::span<char16_t> name) {
  tsMACHINE_NAME stored;
  const teERROR_CODE code = CommDataFileLib_ReadRecoverInfo(stored);
  if (Failed(code)) return code;
  // With the whole buffer zeroed, what follows the copied name is terminators. The copy checks no
  // length and relies on qtxGetRecoverDataInfo having refused a capacity of MAX_MN_STR_LENGTH or
  // less.
  std::ranges::fill(name, u'\0');
  std::ranges::copy(stored.awcMachineName, name.begin());
  return code;
}

}  // namespace

Result qtxGetBackupDataInfo(uint32_t* size_without_picture_log, uint32_t* total_size, uint32_t* bank_mask,
                            int16_t* picture_count, uint32_t* setting_counter) {
  if (RecordError(!size_without_picture_log || !total_size || !bank_mask || !picture_count || !setting_counter)) {
    return Result::InvalidArgument;
  }
  if (const auto refusal = RequireIdle(StateSet::BaseOrRunMonitor)) return *refusal;

  // Held from before the counter is read until the model is whole again, so that the cycle does
  // not work on a model that measuring has changed.
  MonitoringPause pause;
  tsSETTING_CHANGE_INFO changes = {};
  // The counter is taken before measuring, so it is never newer than the settings that were
  // measured. If it cannot be read, 0 is returned and nothing is measured.
  Result result = Report(Sensor().GetSettingChangeInfo(changes));
  *setting_counter = Failed(result) ? 0 : changes.dwAnySettingChangeCounter;
  if (!Failed(result)) {
    // Starts zeroed, so if the refresh fails the caller gets an empty bank mask and no pictures.
    BackupDataInfo info = {};
    result = MeasureBackup(info);
    *size_without_picture_log = ToKibibytes(info.size_without_picture_log);
    *total_size = ToKibibytes(info.total_size);
    *bank_mask = info.bank_mask;
    *picture_count = NarrowU16ToS16(info.picture_count);
  }

  // If no pause was in force, or the link is gone, there is no cycle to bring up to date and
  // resume.
  if (!pause.holds() || !IsConnected()) return result;
  const Result resumed = CatchUpAndResume(pause);
  // A failed resume is returned even after a good measurement, whose values the caller has
  // nevertheless received.
  return Failed(resumed) ? resumed : result;
}

Result qtxBackupCameraMemory(const char16_t* path, uint32_t bank_mask, int16_t picture_count, uint32_t setting_counter,
                             bool remember_choice) {
  return BackupMemory(path, bank_mask, picture_count, setting_counter, remember_choice, /*reset_statistics=*/false);
}

Result qtxBackupSimulatorMemory(const char16_t* path, uint32_t bank_mask, int16_t picture_count,
                                uint32_t setting_counter, bool remember_choice) {
  // Differs from the camera's backup only in asking for the statistics to be reset.
  return BackupMemory(path, bank_mask, picture_count, setting_counter, remember_choice, /*reset_statistics=*/true);
}

Result qtxBackupCameraMemoryForDAT2(const char16_t* path) {
  if (RecordError(!path)) return Result::InvalidArgument;
  const std::u16string file = std::u16string(path).append(kDiagnosticExtension);
  // Without a sensor there is no camera memory to save, so another command writes the file. It
  // needs no particular state, only that no command is running.
  if (!IsConnected()) {
    if (const auto refusal = RequireNoCommand()) return *refusal;
    auto& command = Controller().Command<BackupMonitorMemoryProcesser>();
    command.SetPath(file);
    return Controller().StartAsyncProcess(command);
  }

  uint32_t size = 0;
  uint32_t bank_mask = 0;
  int16_t picture_count = 0;
  uint32_t counter = 0;
  // Neither size is wanted, so one variable takes both.
  const Result result = qtxGetBackupDataInfo(&size, &size, &bank_mask, &picture_count, &counter);
  if (Failed(result)) return result;
  // The pictures are left out whatever number was measured, and the user's remembered choice stays
  // untouched.
  return BackupMemory(file.c_str(), bank_mask, 0, counter, /*remember_choice=*/false, /*reset_statistics=*/true);
}

Result qtxCancelBackupCameraMemory() {
  // The same command object serves the camera, simulator and connected diagnostic backups, so this
  // reaches all three, but not the diagnostic backup made without a sensor.
  return Controller().CancelAsyncProcess(Controller().Command<BackupCameraMemoryProcesser>());
}

Result qtxGetRecoverDataInfo(const char16_t* path, uint32_t* bank_mask, uint16_t* bank_count, char16_t* sensor_name,
                             int16_t sensor_name_capacity, char16_t* model_name, int16_t model_name_capacity,
                             uint32_t* detail, tsRECOVER_EXTEND_INFO* extension) {
  const auto model = ModelNameBuffer(model_name, model_name_capacity);
  if (RecordError(!path || !bank_mask || !bank_count || !sensor_name || !detail ||
                  sensor_name_capacity <= MAX_MN_STR_LENGTH || !model)) {
    return Result::InvalidArgument;
  }
  *bank_mask = *bank_count = 0;
  *sensor_name = u'\0';
  *detail = static_cast<uint32_t>(FileResult::Other);
  // The archive functions take no handle and work on one open file, so a file in use elsewhere
  // must not be replaced. From here on the function returns Ok, and `detail` tells how it went;
  // here it stays at Other.
  if (IsBackupFileInUse()) return Result::Ok;

  teERROR_CODE code = CommDataFileLib_OpenZuaFile(path, /*reset=*/true, /*with_picture_log=*/false, *model);
  if (Succeeded(code)) code = CommDataFileLib_CheckZuaForRestore();
  // The count is the number of bits set in the mask: 0x0B gives 3 banks. Both values stay in place
  // even if a later step fails.
  if (Succeeded(code)) {
    *bank_mask = CommDataFileLib_GetBankMask();
    *bank_count = static_cast<uint16_t>(std::popcount(*bank_mask));
    code = ReadSensorName({sensor_name, static_cast<size_t>(sensor_name_capacity)});
  }
  // The extension is optional, and a null one skips these further reads.
  if (Succeeded(code) && extension) code = GetRecoverExtendInfo(*extension);
  if (Succeeded(code)) code = CommDataFileLib_CloseZuaFile();
  *detail = static_cast<uint32_t>(ErrorManager::Push(code) ? FileResult::Ok : MapFileErrorToResult(code));
  return Result::Ok;
}

Result qtxRecoverCameraMemory(const char16_t* path, uint32_t bank_mask, bool full) {
  return RecoverMemory(path, bank_mask, /*simulator=*/false, full);
}

Result qtxRecoverSimulatorMemory(const char16_t* path, uint32_t bank_mask) {
  // A simulator restore is never a full one, so the caller is not offered that choice.
  return RecoverMemory(path, bank_mask, /*simulator=*/true, /*full=*/false);
}
