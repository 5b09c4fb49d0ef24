/*
 * Loads and saves the view settings and the connection target as single named values in the
 * settings store, and finds the product's data folder. Each structure has one list of its names
 * and members, which loading and saving both walk. Defaults are put into a structure before it is
 * loaded, because a value that cannot be read leaves the member as it is. The view settings exist
 * twice, live and stored, and only the stored copy is saved.
 */
#include "SharedSource/LibraryIF/StoreDataLibIF.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <type_traits>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "Common/SettingsKey.h"
#include "Platform/Files.h"
#include "Platform/Folders.h"
#include "Platform/Replaceable.h"
#include "Platform/SettingsStore.h"
#include "SharedSource/DataIO/Model/ConnectionStores.h"
#include "SharedSource/DataIO/Model/GUIData.h"

namespace {

constexpr std::u16string_view kAppDataLevels[] = {u"\\VORMATE", u"\\ZU-Tessellan"};

// The text is not on the heap, where it would stay behind when the library is unloaded.
struct KeptFolder {
  std::mutex mutex;
  // An empty text means that the folder is not known yet.
  std::array<char16_t, 1024> path{};
};

// Loading and saving share this list, so the two cannot disagree about a name. Changing a name
// cuts off the value already stored under the old one. A member that is not listed, such as
// `release_log`, is not kept.
void ForEachValue(tsGUI_SYSTEM_INFO& info, auto visit) {
  visit("SystemInfo_SaveLog", info.save_log);
  visit("SystemInfo_ZoomRate", info.zoom);
  visit("SystemInfo_PositionX", info.position_x);
  visit("SystemInfo_PositionY", info.position_y);
  visit("SystemInfo_ZoomCenterX", info.zoom_center_x);
  visit("SystemInfo_ZoomCenterY", info.zoom_center_y);
  visit("SystemInfo_VsaDispPattern", info.vsa_display_pattern);
  visit("SystemInfo_DispPattern", info.display_pattern);
  visit("SystemInfo_ManualTriggerDisp", info.manual_trigger_display);
  visit("SystemInfo_RunningImageDisp", info.running_image_display);
  visit("SystemInfo_ActiveVsaNum", info.active_vsa);
}

void ForEachValue(tsCONNECT_INFO& info, auto visit) {
  visit("ConnectInfo_ConnectionType", info.type);
  visit("ConnectInfo_EnableSetting", info.setting_enabled);
  visit("ConnectInfo_NetworkConnectIp", info.address);
  visit("ConnectInfo_NetworkConnectPort", info.port);
}

// A scalar is stored as a DWORD, of which it takes back as many low bytes as it has. Anything else is stored as bytes.
void LoadValues(auto& info) {
  ForEachValue(info, []<typename T>(std::string_view name, T& member) {
    if constexpr (std::is_same_v<T, bool>) {
      // Only the low byte counts: a stored 2 gives true, 256 gives false.
      member = static_cast<uint8_t>(StoreDataLibIF_ReadDword(name, member)) != 0;
    } else if constexpr (std::is_scalar_v<T>) {
      // The member's present value serves as the default, so it must be set before loading.
      member = static_cast<T>(StoreDataLibIF_ReadDword(name, static_cast<uint32_t>(member)));
    } else {
      // The result can be ignored, since a failed read leaves the member untouched. A stored value
      // that is shorter replaces only the first bytes.
      StoreDataLibIF_ReadBinary(name, WritableBytesOf(member));
    }
  });
}

bool SaveValues(auto& info) {
  bool all_written = true;
  ForEachValue(info, [&]<typename T>(std::string_view name, const T& member) {
    if constexpr (std::is_scalar_v<T>) {
      // The &= does not stop at a failure, so the values after a refused one are still written. A
      // 32-bit -1 goes out as 4294967295 and loads as -1 again.
      all_written &= StoreDataLibIF_WriteDword(name, static_cast<uint32_t>(member));
    } else {
      all_written &= StoreDataLibIF_WriteBinary(name, BytesOf(member));
    }
  });
  return all_written;
}

tsGUI_SYSTEM_INFO DefaultSystemInfo() {
  tsGUI_SYSTEM_INFO info{};
  info.zoom_center_x = kDefaultZoomCenterX;
  info.zoom_center_y = kDefaultZoomCenterY;
  info.vsa_display_pattern.fill(VsaDisplayPattern::FlatOverlay);
  // Must follow the fill, which would overwrite it.
  info.vsa_display_pattern[VsaType::None] = VsaDisplayPattern::OutlineOnly;
  info.display_pattern = kDefaultDisplayPattern;
  info.manual_trigger_display = true;
  info.running_image_display = true;
  info.active_vsa = kNoVsa;
  return info;
}

void CopyGroup(ViewSettingGroup group, const tsGUI_SYSTEM_INFO& from, tsGUI_SYSTEM_INFO& to) {
  switch (group) {
    case ViewSettingGroup::View:
      GUIData_CopyViewFields(from, to);
      to.active_vsa = from.active_vsa;
      return;
    case ViewSettingGroup::Display:
      to.manual_trigger_display = from.manual_trigger_display;
      to.running_image_display = from.running_image_display;
      return;
    case ViewSettingGroup::SaveLog: to.save_log = from.save_log; return;
  }
  // Reached only with a value that is none of the listed groups; nothing has been copied then.
  RecordError(true);
}

std::optional<std::u16string> CreateAppDataFolder() {
  std::optional<std::u16string> folder = platform::GetFolders().ApplicationData();
  if (!folder) return std::nullopt;
  for (const std::u16string_view level : kAppDataLevels) {
    *folder += level;
    const platform::FileError error = platform::GetFiles().MakeFolder(*folder);
    // A folder that exists already is the usual case after the first run and counts as success.
    // The levels are made from the outside in, each inside the one before.
    if (error != platform::FileError::None && error != platform::FileError::AlreadyExists) return std::nullopt;
  }
  return folder;
}

}  // namespace

void StoreDataLibIF_InitSystemInfo() {
  tsGUI_SYSTEM_INFO info = DefaultSystemInfo();
  LoadValues(info);
  // The drawing code indexes its tables with the zoom code.
  if (!IsValidZoomCode(static_cast<uint32_t>(info.zoom))) info.zoom = DefaultSystemInfo().zoom;
  // `info` was built from defaults and has lost this flag, so it is taken from the live settings
  // before they are overwritten.
  info.release_log = GUIData_SystemInfo.release_log;
  GUIData_StoredSystemInfo = info;
  GUIData_SystemInfo = info;
}

void StoreDataLibIF_InitConnectInfo() {
  GUIData_ConnectInfo = {};
  // Set before loading, so that it stands when no port is stored.
  GUIData_ConnectInfo.port = kDefaultSensorPort;
  LoadValues(GUIData_ConnectInfo);
}

teERROR_CODE StoreDataLibIF_SaveSystemInfo() {
  return SaveValues(GUIData_StoredSystemInfo) ? teERROR_CODE::None : teERROR_CODE::ViewSettingNotStored;
}

teERROR_CODE StoreDataLibIF_SaveConnectInfo() {
  return SaveValues(GUIData_ConnectInfo) ? teERROR_CODE::None : teERROR_CODE::ConnectSettingNotStored;
}

teERROR_CODE GUIData_ApplyViewSetting(ViewSettingGroup group) {
  // Saving works on the stored settings themselves, so they must be changed first, and this copy
  // is what allows them to be put back.
  const tsGUI_SYSTEM_INFO before = GUIData_StoredSystemInfo;
  CopyGroup(group, GUIData_SystemInfo, GUIData_StoredSystemInfo);
  const teERROR_CODE code = StoreDataLibIF_SaveSystemInfo();
  if (Failed(code)) GUIData_StoredSystemInfo = before;
  return code;
}

uint32_t StoreDataLibIF_ReadDword(std::string_view name, uint32_t default_value) {
  return platform::GetSettingsStore().ReadDword(kSettingsKey, name).value_or(default_value);
}

bool StoreDataLibIF_WriteDword(std::string_view name, uint32_t value) {
  // RecordError hands back the condition it was given, so a refused write is recorded and comes
  // out as false.
  return !RecordError(!platform::GetSettingsStore().WriteDword(kSettingsKey, name, value));
}

bool StoreDataLibIF_WriteBinary(std::string_view name, std::span<const uint8_t> bytes) {
  return !RecordError(!platform::GetSettingsStore().WriteBinary(kSettingsKey, name, bytes));
}

bool StoreDataLibIF_ReadBinary(std::string_view name, std::span<uint8_t> buffer) {
  const auto bytes = platform::GetSettingsStore().ReadBinary(kSettingsKey, name);
  if (!bytes || bytes->size() > buffer.size()) return false;
  std::ranges::copy(*bytes, buffer.begin());
  return true;
}

std::optional<std::u16string> StoreDataLibIF_GetAppDataFolder() {
  // Errors are still logged while the library's objects are destroyed at unload.
  KeptFolder& folder = platform::Immortal<KeptFolder>();
  // Held while the folder is created as well, so that two threads calling for the first time do
  // not both create it.
  const std::lock_guard lock(folder.mutex);
  if (folder.path.front() != 0) return folder.path.data();
  const std::optional<std::u16string> path = CreateAppDataFolder();
  // The comparison leaves room for the closing zero, which comes from the array's initial zeros
  // because the copy adds none. Up to 1023 characters are remembered; a longer path is still
  // returned, but worked out again at each call.
  if (path && path->size() < folder.path.size()) path->copy(folder.path.data(), path->size());
  return path;
}
