// The fixture of the tests that send settings straight to the setting logic.

#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "Simulator/Manager/ConfigManager.h"
#include "tests/support/ValidSettings.h"

class StoredSettings : public testing::Test {
 protected:
  void UseModel(const tsVISIONSENSOR_VERSION& model) {
    config_ = std::make_unique<ConfigManager>(model);
    *bank_ = config_->GetBank(0);
  }
  void SetUp() override { UseModel(valid::Model()); }

  const tsBANK_SETTING_COMMON& Stored(size_t bank = 0) const { return config_->GetBank(bank).sBankSettingCommon; }
  const tsBANK_SETTING_VSA& StoredTool(size_t vsa, size_t bank = 0) const {
    return config_->GetBank(bank).asBankSettingVsa[vsa];
  }

  std::unique_ptr<ConfigManager> config_;

  // The bank to be sent; at first a copy of the stored bank 0.
  const std::unique_ptr<tsBANK_SETTING_ALL> bank_ = std::make_unique<tsBANK_SETTING_ALL>();
  tsBANK_SETTING_COMMON& common_ = bank_->sBankSettingCommon;
};
