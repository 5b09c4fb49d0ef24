// A connected sensor that has something worth saving: banks 0, 3 and 31, of which 3 runs, and two logged pictures.

#pragma once

#include <string>

#include "SharedSource/ControlLayer/BackupApi.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "tests/support/Control/ControlTest.h"
#include "tests/support/Files/TestFiles.h"
#include "tests/support/TestClock.h"
#include "tests/support/ValidSettings.h"

// A base of its own, so that the clock outlasts the connection.
struct WithTestClock {
  TestClock clock;
};

// Bases are built in the order listed and destroyed in reverse, so WithTestClock has to stay ahead
// of ConnectedTest. As a member of this class the clock would be gone before the connection.
class BackupFixture : protected WithTestClock, public ConnectedTest {
 protected:
  // One bit for each bank: bits 0, 3 and 31 give 1 + 8 + 0x8000'0000.
  static constexpr uint32_t kBanks = 0x8000'0009;
  static constexpr int kRunningBank = 3;

  struct Info {
    uint32_t small_size = 0;
    uint32_t total_size = 0;
    uint32_t bank_mask = 0;
    int16_t picture_count = 0;
    uint32_t counter = 0;
  };

  struct FileInfo {
    uint32_t bank_mask = 0;
    uint16_t bank_count = 0;
    char16_t sensor_name[17] = {};
    char16_t model_name[17] = {};
    uint32_t detail = 0;
    tsRECOVER_EXTEND_INFO extension = {};
  };

  using ConnectedTest::ConnectedTest;

  void PrepareSensor(SensorState& state) override {
    for (const int bank : {0, 3, 31}) {
      tsBANK_SETTING_ALL& setting = state.ConfigureBank(bank);
      // Bank 0 gets 'A' and bank 3 gets 'D'. With the tool's box, which starts at 10, 13 or 41,
      // this makes the banks differ, so ModelHoldsRunningBank can tell bank 3 from the others.
      setting.sBankSettingCommon.sBankName.awcBankName[0] = static_cast<char16_t>(u'A' + bank);
      setting.sBankSettingCommon.sLightAdjust.sArea = kWholeImageArea;
      setting.asBankSettingVsa[1] =
          valid::AreaTool(state.IsColor() ? VsaType::ColorArea : VsaType::MonoArea, valid::Box(10 + bank, 20, 40, 40));
    }
    state.changes().byActiveBankNo = state.system.byInternalBankNo = kRunningBank;
    state.system.sMachineName = {u"Line 1"};
    state.picture_log.resize(2);
    for (uint16_t number = 0; tuLOGGED_IMAGE & image : state.picture_log) {
      image.sLoggedImageMono.byEnable = 1;
      image.sLoggedImageMono.wLogNo = number++;
      image.sLoggedImageMono.sImageSetMono.sArea = kWholeImageArea;
    }
  }

  static Result Query(Info& info) {
    return qtxGetBackupDataInfo(&info.small_size, &info.total_size, &info.bank_mask, &info.picture_count,
                                &info.counter);
  }

  // A failed call is recorded, but the info still comes back: a fatal assertion cannot stand in a
  // function that returns a value.
  static FileInfo Describe(const std::u16string& file) {
    FileInfo info;
    EXPECT_EQ(qtxGetRecoverDataInfo(file.c_str(), &info.bank_mask, &info.bank_count, info.sensor_name, 17,
                                    info.model_name, 17, &info.detail, &info.extension),
              Result::Ok);
    return info;
  }

  // Of everything, as the front end would.
  static Result StartBackup(const std::u16string& file) {
    Info info;
    EXPECT_EQ(Query(info), Result::Ok);
    return qtxBackupCameraMemory(file.c_str(), info.bank_mask, info.picture_count, info.counter);
  }

  // BackupCancelled is not among these, so a test that cancels has to await it by itself. An empty
  // result equals no notice and so fails the callers' comparisons.
  std::optional<Notice> AwaitBackup() {
    return AwaitAnyOf({Notice::BackupDone, Notice::BackupFailed, Notice::LinkLost});
  }

  // A backup that did not start is not waited for.
  bool BackUp(const std::u16string& file) {
    return StartBackup(file) == Result::Ok && AwaitBackup() == Notice::BackupDone;
  }

  bool ModelHoldsRunningBank() { return SameBytes(CommData_CurrentBank, sensor.State()->RunningBank()); }

  const std::u16string path = TempPath(u"line.zua");
};
