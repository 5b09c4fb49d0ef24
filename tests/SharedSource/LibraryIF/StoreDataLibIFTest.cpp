/*
 * Loads and saves the view and connection settings and compares the global records byte by byte
 * with expected layouts. A test puts values into a settings store in memory, calls Start to load
 * them into the records, and then checks the records or saves them and reads the store. Applying a
 * view setting group is tested by loading once more, which shows what really reached the store.
 * The last test covers the application data folder, which is created at the first success and then
 * remembered.
 */
#include "SharedSource/LibraryIF/StoreDataLibIF.h"

#include <gtest/gtest.h>

#include <vector>

#include "Common/Bytes.h"
#include "Platform/Folders.h"
#include "SharedSource/DataIO/Model/ConnectionStores.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "tests/support/Files/FailingFiles.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/MemorySettingsStore.h"
#include "tests/support/RawBytes.h"
#include "tests/support/RecordedErrors.h"

namespace {

using raw::Bytes;

constexpr std::string_view kKey = "VORMATE\\ZU-Tessellan\\Doc";

// A plain number picks this overload, because a vector is not made from an integer without an
// explicit conversion.
void Store(std::string_view name, uint32_t value) { ASSERT_TRUE(TestSettings().WriteDword(kKey, name, value)); }
void Store(std::string_view name, const Bytes& value) { ASSERT_TRUE(TestSettings().WriteBinary(kKey, name, value)); }

Bytes BytesIn(const auto& record) { return Bytes(BytesOf(record).begin(), BytesOf(record).end()); }

void Start() {
  StoreDataLibIF_InitSystemInfo();
  StoreDataLibIF_InitConnectInfo();
}

// Numbers are little-endian: bytes 12 to 15 hold the zoom centre's 0x640 = 1600 and bytes 16 to 19
// its 0x4B0 = 1200. Byte 33 is active_vsa, 255 by default.
const Bytes kDefaultView = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 6, 0, 0,   0xB0, 4,
                            0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,    1, 1, 255, 0,    0};
// Bytes 2 to 5 are the address, and bytes 6 and 7 the port, 0xF618 = 63,000.
const Bytes kDefaultConnection = {0, 0, 0, 0, 0, 0, 0x18, 0xF6, 0, 0, 0, 0};

TEST(StoredSettings, AFirstRunHasTheDefaultsAndStoresNothing) {
  Start();
  EXPECT_EQ(BytesIn(GUIData_SystemInfo), kDefaultView);
  EXPECT_EQ(BytesIn(GUIData_StoredSystemInfo), kDefaultView);
  EXPECT_EQ(BytesIn(GUIData_ConnectInfo), kDefaultConnection);
  EXPECT_TRUE(TestSettings().IsEmpty());
}

TEST(StoredSettings, EveryValueIsLoadedAndSavedUnderItsName) {
  const std::pair<const char*, uint32_t> numbers[] = {{"SystemInfo_SaveLog", 1},
                                                      {"SystemInfo_ZoomRate", 3},
                                                      {"SystemInfo_PositionX", 0xFFFF'FFFF},
                                                      {"SystemInfo_PositionY", 5},
                                                      {"SystemInfo_ZoomCenterX", 6},
                                                      {"SystemInfo_ZoomCenterY", 7},
                                                      {"SystemInfo_DispPattern", 8},
                                                      {"SystemInfo_ManualTriggerDisp", 0},
                                                      {"SystemInfo_RunningImageDisp", 1},
                                                      {"SystemInfo_ActiveVsaNum", 9},
                                                      {"ConnectInfo_ConnectionType", 1},
                                                      {"ConnectInfo_EnableSetting", 1},
                                                      {"ConnectInfo_NetworkConnectPort", 0x1234}};
  const std::pair<const char*, Bytes> strings[] = {{"SystemInfo_VsaDispPattern", {3, 2, 1, 0, 3, 2, 1, 0, 3}},
                                                   {"ConnectInfo_NetworkConnectIp", {192, 168, 0, 10}}};
  for (const auto& [name, value] : numbers) Store(name, value);
  for (const auto& [name, value] : strings) Store(name, value);

  Start();
  EXPECT_EQ(BytesIn(GUIData_SystemInfo), (Bytes{1, 3, 0, 0, 255, 255, 255, 255, 5, 0, 0, 0, 6, 0, 0, 0, 7, 0,
                                                0, 0, 3, 2, 1,   0,   3,   2,   1, 0, 3, 8, 0, 0, 1, 9, 0, 0}));
  EXPECT_EQ(BytesIn(GUIData_ConnectInfo), (Bytes{1, 1, 192, 168, 0, 10, 0x34, 0x12, 0, 0, 0, 0}));

  // With the key gone, whatever is read below must have been written by the two saves.
  ASSERT_TRUE(TestSettings().RemoveKey(kKey));
  EXPECT_EQ(StoreDataLibIF_SaveSystemInfo(), teERROR_CODE::None);
  EXPECT_EQ(StoreDataLibIF_SaveConnectInfo(), teERROR_CODE::None);
  for (const auto& [name, value] : numbers) EXPECT_EQ(TestSettings().ReadDword(kKey, name), value) << name;
  for (const auto& [name, value] : strings) EXPECT_EQ(TestSettings().ReadBinary(kKey, name), value) << name;
}

TEST(StoredSettings, UnfitValuesKeepTheirDefaults) {
  // A zoom rate of 4 is one above the 3 that loads in the test before, and ten bytes are one more
  // than the pattern holds. The other two have the wrong type: bytes for a number and a number for
  // bytes.
  Store("SystemInfo_ZoomRate", 4);
  Store("SystemInfo_VsaDispPattern", Bytes(10, 2));
  Store("SystemInfo_ZoomCenterX", Bytes(4, 2));
  Store("ConnectInfo_NetworkConnectIp", 7);
  Start();
  EXPECT_EQ(BytesIn(GUIData_SystemInfo), kDefaultView);
  EXPECT_EQ(BytesIn(GUIData_ConnectInfo), kDefaultConnection);
}

TEST(StoredSettings, AShorterByteValueReplacesOnlyTheBytesThatItHas) {
  // The bytes behind the stored ones keep their defaults, so the pattern goes on with ones and the
  // address with zeros.
  Store("SystemInfo_VsaDispPattern", Bytes{3, 2});
  Store("ConnectInfo_NetworkConnectIp", Bytes{192});
  Start();
  const Bytes view = BytesIn(GUIData_SystemInfo);
  EXPECT_EQ(Bytes(&view[20], &view[29]), (Bytes{3, 2, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(BytesIn(GUIData_ConnectInfo), (Bytes{0, 0, 192, 0, 0, 0, 0x18, 0xF6, 0, 0, 0, 0}));
}

TEST(StoredSettings, ANarrowMemberTakesTheLowBytes) {
  // 300 is 0x12C, whose low byte 0x2C is 44. The low byte of 256 is 0, so the display ends up off
  // although the stored number is not zero.
  Store("SystemInfo_ActiveVsaNum", 300);
  Store("SystemInfo_RunningImageDisp", 256);
  Start();
  EXPECT_EQ(GUIData_SystemInfo.active_vsa, 44);
  EXPECT_FALSE(GUIData_SystemInfo.running_image_display);
}

TEST(StoredSettings, LoadingKeepsTheReleaseLogSwitch) {
  // The switch is set before the load, which puts defaults or stored values into the members
  // around it.
  GUIData_SystemInfo.release_log = true;
  Start();
  EXPECT_TRUE(GUIData_SystemInfo.release_log);
}

TEST(StoredSettings, ARefusedValueFailsTheSaveButNotTheValuesAfterIt) {
  Start();
  RecordedErrors errors;
  // The save goes on past the refused value and still returns its code at the end, 234 for the
  // view and 235 for the connection. One error is recorded for each of the two saves.
  TestSettings().RefuseWrites("SystemInfo_ZoomRate");
  EXPECT_EQ(StoreDataLibIF_SaveSystemInfo(), teERROR_CODE{234});
  EXPECT_EQ(TestSettings().ReadDword(kKey, "SystemInfo_ActiveVsaNum"), 255u);
  TestSettings().RefuseWrites("ConnectInfo_NetworkConnectIp");
  EXPECT_EQ(StoreDataLibIF_SaveConnectInfo(), teERROR_CODE{235});
  EXPECT_EQ(TestSettings().ReadDword(kKey, "ConnectInfo_NetworkConnectPort"), 63'000u);
  EXPECT_EQ(errors.Take(), 2);
}

TEST(ViewSetting, EachGroupSavesItsOwnMembersOnly) {
  const Bytes edited = {1, 2, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0,
                        0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 4, 0, 0, 0, 5, 0, 0};
  // saved_ranges are half-open byte ranges of the record: {31, 33} means that group 1 saves bytes
  // 31 and 32. Group 2 is not a known one, so it records an error and saves nothing, yet the call
  // returns None.
  const struct {
    int group;
    std::vector<std::pair<int, int>> saved_ranges;
    int errors;
  } cases[] = {{0, {{1, 30}, {33, 34}}, 0}, {1, {{31, 33}}, 0}, {9, {{0, 1}}, 0}, {2, {}, 1}};
  RecordedErrors errors;
  for (const auto& test : cases) {
    SCOPED_TRACE(test.group);
    ASSERT_TRUE(TestSettings().RemoveKey(kKey));
    Start();
    ASSERT_TRUE(ReadRecord(GUIData_SystemInfo, edited));
    EXPECT_EQ(GUIData_ApplyViewSetting(ViewSettingGroup{test.group}), teERROR_CODE::None);
    EXPECT_EQ(errors.Take(), test.errors);

    // Loading again replaces the live record, so that edits which were not saved fall back to
    // their defaults.
    Start();
    Bytes expected = kDefaultView;
    for (const auto& [begin, end] : test.saved_ranges) std::copy(&edited[begin], &edited[end], &expected[begin]);
    EXPECT_EQ(BytesIn(GUIData_SystemInfo), expected);
  }
}

TEST(ViewSetting, AFailedSavePutsBackTheStoredCopyButNotTheLiveOne) {
  Start();
  GUIData_SystemInfo.save_log = true;
  TestSettings().RefuseWrites();
  EXPECT_EQ(GUIData_ApplyViewSetting(ViewSettingGroup::SaveLog), teERROR_CODE{234});
  // The stored copy has to go on matching what the settings store holds, while the edit stays in
  // the live record.
  EXPECT_EQ(BytesIn(GUIData_StoredSystemInfo), kDefaultView);
  EXPECT_TRUE(GUIData_SystemInfo.save_log);
}

TEST(AppDataFolder, IsTriedAgainAfterAFailureAndThenKept) {
  FailingFiles files;
  files.FailNth(2);
  EXPECT_EQ(StoreDataLibIF_GetAppDataFolder(), std::nullopt);

  const std::u16string expected = *platform::GetFolders().ApplicationData() + u"\\VORMATE\\ZU-Tessellan";
  EXPECT_EQ(StoreDataLibIF_GetAppDataFolder(), expected);
  EXPECT_TRUE(std::filesystem::is_directory(ToStdPath(expected)));

  // From here every file operation fails, so the answer can only come from the folder remembered
  // by the call before.
  files.FailFromNth(1);
  EXPECT_EQ(StoreDataLibIF_GetAppDataFolder(), expected);
}

}  // namespace
