// The fixture of the tests that talk to the simulator, through CommLib_Base and the data model alone.

#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "SharedSource/CommLibImpl/CommLibIF.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "tests/support/ValidSettings.h"

class SimulatedSensor : public testing::Test {
 protected:
  static constexpr teERROR_CODE kOk = teERROR_CODE::None;

  static CommLib_Base& Sensor() { return CommLibIF_GetCurrent(); }

  // Leaves the new sensor's system setting and bank 0 in the data model.
  static void Connect(const tsVISIONSENSOR_VERSION& model) {
    CommData_SystemInfo = model;
    ASSERT_EQ(CommLibIF_ConnectSimulator(model), kOk);
    ASSERT_EQ(Sensor().GetVisionsensorSystemSetting(), kOk);
    ASSERT_EQ(Sensor().GetBankSetting(0), kOk);
  }

  void TearDown() override { CommLibIF_SetSimulator(nullptr); }

  tsBANK_SETTING_COMMON& common_ = CommData_CurrentBank.sBankSettingCommon;
  tsBANK_SETTING_VSA (&tools_)[VSA_MAX_NUM] = CommData_CurrentBank.asBankSettingVsa;
};
