// What the accessors' tests share. Any error that a test does not take from `errors_` fails it.

#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "tests/support/RecordedErrors.h"

class AccessorFixture : public testing::Test {
 protected:
  AccessorFixture() {
    CommData_SystemInfo.byMaxNumVsa = VSA_MAX_NUM;
    CommData_SystemInfo.byMaxNumBank = BANK_MAX_NUM;
    common_.sPicture.wBrightness = BRIGHTNESS_MIN;
    common_.sPicture.sScreenArea.byMaximizeArea = true;
  }
  // A check in the destructor also counts errors recorded during TearDown. The body runs before
  // the members are destroyed, so errors_ is still there to be read.
  ~AccessorFixture() override { EXPECT_EQ(errors_.Count(), 0) << errors_.LastFile() << ':' << errors_.LastLine(); }

  template <typename Accessor>
  static std::unique_ptr<Accessor> Load() {
    auto accessor = std::make_unique<Accessor>();
    accessor->Load();
    return accessor;
  }

  template <typename Accessor>
  static std::unique_ptr<Accessor> Load(int16_t index) {
    auto accessor = std::make_unique<Accessor>();
    // The index comes first, because Load copies the element that it names.
    accessor->SetIndex(index);
    accessor->Load();
    return accessor;
  }

  // Only the type is written; the caller fills the rest through the returned reference.
  static tsBANK_SETTING_VSA& AddVsa(int index, uint8_t type, tsBANK_SETTING_ALL& bank = CommData_CurrentBank) {
    bank.asBankSettingVsa[index].sRegisterSetting.bySensorType = type;
    return bank.asBankSettingVsa[index];
  }

  static void UseCamera(uint8_t kind) { CommData_SystemInfo.sProof.sCameraSpec.byCmosSensorKind = kind; }

  RecordedErrors errors_;
  tsBANK_SETTING_COMMON& common_ = CommData_CurrentBank.sBankSettingCommon;
  // This and summary_ refer to the buffers that are current when the fixture is built. After a
  // flip of the monitor buffers they would no longer be what an accessor loads.
  tsVSA_RUNNING_INFO& running_ = CommData_MonitorData.running_info.Current();
  tsSUMMARY& summary_ = CommData_MonitorData.summary.Current();
};
