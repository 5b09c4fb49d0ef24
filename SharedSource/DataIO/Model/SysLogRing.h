// The system log's snapshot of the library's state, and the last ten of them. LibraryIF/SysLog writes them; they lie
// here because every backup of a sensor carries them too.
//
// These records are a file format. They leave the PC in backups, so they must never hold the sensor's system setting,
// with its access code and FTP password.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Common/Records/Bank.h"
#include "Common/Records/Logs.h"
#include "Common/Records/Network.h"
#include "Common/Records/Results.h"
#include "Common/Records/Version.h"
#include "SharedSource/DataIO/Model/ConnectionStores.h"
#include "SharedSource/DataIO/Model/GUIData.h"

enum class SysLogSource : uint8_t { Sensor = 1, Simulator = 5 };
enum class SysLogReason : uint8_t { FailedCheck = 1, ErrorFlagged = 2 };

// One bit for each error code, group after group, as ErrorManageLibIF keeps them.
using ErrorFlagBytes = std::array<uint8_t, 56>;

// The controller's monitoring cycle. Truth values are 0 or 1.
struct SysLogMonitoring {
  uint32_t unused0;
  uint32_t image_held;
  uint32_t unused1;
  uint32_t paused;
  uint32_t bank_settings_stale;
  uint32_t active_setting_counter;
  uint32_t any_setting_counter;
  uint32_t request_tick;
  uint32_t reply_flags;
  uint32_t reply_had_data;
  uint32_t redraw_due;
  uint32_t previous_redraw_due;
  uint32_t banks_reread;
  uint32_t display_acknowledged;
  uint32_t request_outstanding;
};

struct SysLogOperationState {
  uint32_t state;
  uint32_t previous_state;
  uint32_t mode_flags;
  uint32_t established;
};

// The drawing control's first members, in their order.
using SysLogDrawControl = std::array<uint32_t, 22>;

// The automatic connection.
struct SysLogConnectStatus {
  uint32_t phase;
  uint32_t state;
  uint32_t retries;
  uint32_t bootp_done;
  uint32_t search_done;
};

template <size_t kCapacity>
struct SysLogFoundSensors {
  uint32_t count;
  std::array<tsMAC_ADDRESS, kCapacity> mac_addresses;
  std::array<tsNETWORK_ADDR, kCapacity> addresses;
};

struct SysLogEnvironment {
  static constexpr uint8_t kNoDotNet = 255;

  uint32_t os_major;
  uint32_t os_minor;
  uint32_t os_build;
  uint32_t os_platform;
  std::array<char, 36> os_service_pack;
  uint8_t dot_net_service_pack;
  uint8_t reserved[3];
};

struct tsSYSLOG_RECORD {
  static constexpr uint8_t kFormat = 2;
  static constexpr uint8_t kValid = 1;
  static constexpr uint16_t kMark = 0x3B48;

  uint8_t format;
  uint8_t valid;  // 0 in a slot that was never written.
  SysLogSource source;
  SysLogReason reason;
  uint16_t mark;
  tsRTC_TIME time;
  uint32_t counter;  // Of snapshots, over all runs.
  uint8_t reserved0[8];

  ErrorFlagBytes error_flags;
  ErrorFlagBytes earlier_error_flags;  // Those of all the snapshots before this one.

  SysLogMonitoring monitoring;
  SysLogOperationState operation_state;
  SysLogDrawControl draw_control;

  tsGUI_SYSTEM_INFO view_settings;
  uint8_t reserved1[40];
  tsCONNECT_INFO connect_info;

  // The running bank's tsBANK_SETTING_COMMON, less its master image.
  std::array<uint8_t, 40> bank_before_master;
  std::array<uint8_t, 136> bank_after_master;
  tsBANK_SETTING_VSA active_vsa;  // Without one, only its first four bytes are cleared.
  tsVSA_RUNNING_INFO running_info;

  NetworkTrace network_trace;
  SysLogFoundSensors<kMaxSearchResults> search_results;
  SysLogFoundSensors<kMaxBootpResults> bootp_results;
  SysLogConnectStatus connect_status;

  std::array<char, MAX_VERSION_STR_LENGTH> sensor_firmware_version;
  tsSETTING_VERSION sensor_setting_version;
  tsSETTING_VERSION sensor_comm_version;
  tsSETTING_VERSION sensor_image_version;
  std::array<char, MAX_VERSION_STR_LENGTH> application_revision;
  SysLogEnvironment environment;

  std::array<char16_t, 256> last_opened_path;
  uint32_t zero;
  uint8_t reserved2[252];
  tsSETTING_VERSION file_library_version;
  uint8_t reserved3[88];

  // The last check that failed. Of its path the end is kept, without a terminator when it fills the field.
  uint32_t check_line;
  std::array<char, 32> check_path;
  uint8_t reserved4[1252];
};
static_assert(sizeof(tsSYSLOG_RECORD) == 16'348);

inline constexpr uint8_t kSysLogSlotCount = 10;

using SysLogRecords = std::array<tsSYSLOG_RECORD, kSysLogSlotCount>;

// The mirror of the log file's records, complete even when the file cannot be written. Safe on any thread. For static
// storage only, which is what zeroes it.
class SysLogRing {
 public:
  // Takes the records of a file, and the slot that is overwritten next.
  void Assign(const SysLogRecords& records, uint8_t next_slot);

  // Overwrites the oldest record.
  void Append(const tsSYSLOG_RECORD& record);

  // Copies the record last stored; it is all zero when there is none.
  void CopyNewest(tsSYSLOG_RECORD& record) const;

  // A copy of all the records, in slot order.
  std::unique_ptr<SysLogRecords> CopyRecords() const;

 private:
  uint8_t next_slot_;
  SysLogRecords records_;
};

extern SysLogRing SysLog_Ring;
