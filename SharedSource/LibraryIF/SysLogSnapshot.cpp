/*
 * Copies the state of the data model and of the machine into a log record by value. FillModelState
 * takes the view settings first, because they name the active VSA whose settings are copied next.
 * The record may still hold the previous snapshot, so what is written here has to replace or blank
 * the older contents.
 */
#include "SharedSource/LibraryIF/SysLogSnapshot.h"

#include <algorithm>
#include <cstddef>

#include "Common/Bytes.h"
#include "Platform/SystemInfo.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/DataIO/ZuFileLib/FileAccessWrapper.h"
#include "SharedSource/DataIO/ZuFileLib/ZuFileLibVersion.h"

namespace sys_log {
namespace {

// Stores the bank's common part in two pieces, leaving out the master image that lies between
// them. The asserts tie the size of each piece to the layout, so a field added on either side
// stops the build.
void FillBank(tsSYSLOG_RECORD& record, uint8_t active_vsa) {
  static_assert(sizeof(record.bank_before_master) == offsetof(tsBANK_SETTING_COMMON, sMasterImage));
  static_assert(sizeof(record.bank_after_master) ==
                sizeof(tsBANK_SETTING_COMMON) - offsetof(tsBANK_SETTING_COMMON, sTriggerSetting));
  const auto common = BytesOf(CurrentCommon());
  std::ranges::copy(common.first(record.bank_before_master.size()), record.bank_before_master.begin());
  std::ranges::copy(common.last(record.bank_after_master.size()), record.bank_after_master.begin());

  if (IsVsaSlot(active_vsa)) {
    Copy(record.active_vsa, CurrentVsa(active_vsa));
  } else {
    // Without a valid slot only the first four bytes are zeroed; the rest of active_vsa stays as
    // the record held it.
    std::ranges::fill(WritableBytesOf(record.active_vsa).first(sizeof(uint32_t)), uint8_t{0});
  }
}

template <size_t kCapacity>
void FillFoundSensors(SysLogFoundSensors<kCapacity>& logged, const FoundSensors<kCapacity>& found) {
  logged.count = found.count;
  // Slots past the count are copied as well, so that none keeps a sensor from an earlier snapshot.
  for (size_t i = 0; i < kCapacity; ++i) {
    logged.mac_addresses[i] = found.sensors[i].sMacAddress;
    Copy(logged.addresses[i].abyAddr, found.sensors[i].sNetwork.abyIp);
  }
}

void FillVersions(tsSYSLOG_RECORD& record) {
  const tsVISIONSENSOR_VERSION& sensor = CommData_SystemInfo;
  std::ranges::copy(sensor.acAplVersion, record.sensor_firmware_version.begin());
  record.sensor_setting_version = sensor.sSettingVersion;
  record.sensor_comm_version = sensor.sCommVersion;
  record.sensor_image_version = sensor.sImageVersion;
  record.application_revision = ApplicationRevision;
}

}  // namespace

void FillModelState(tsSYSLOG_RECORD& record) {
  record.view_settings = GUIData_SystemInfo;
  record.connect_info = GUIData_ConnectInfo;
  // The index comes from the copy just made, not from the model again, so it agrees with the
  // logged view settings even if the model changes meanwhile.
  FillBank(record, record.view_settings.active_vsa);
  Copy(record.running_info, CommData_MonitorData.running_info.Current());
  record.network_trace = ConnectTrace;
  FillFoundSensors(record.search_results, GUIData_SearchResult);
  FillFoundSensors(record.bootp_results, GUIData_BootpResult);
  FillVersions(record);
}

void FillEnvironment(tsSYSLOG_RECORD& record) {
  const platform::OsVersion os = platform::GetOsVersion();
  SysLogEnvironment& environment = record.environment;
  environment.os_major = os.major;
  environment.os_minor = os.minor;
  environment.os_build = os.build;
  environment.os_platform = os.platform_id;
  // Cleared first, because copy() adds no terminator and a shorter text would leave the end of the
  // last one behind.
  environment.os_service_pack = {};
  os.service_pack.copy(environment.os_service_pack.data(), environment.os_service_pack.size());
  environment.dot_net_service_pack =
      static_cast<uint8_t>(platform::GetDotNetServicePack().value_or(SysLogEnvironment::kNoDotNet));

  record.last_opened_path = FileAccessWrapper_GetLastPath();
  record.zero = 0;
  record.file_library_version = kZuFileLibVersion;
}

}  // namespace sys_log
