// The settings that hold for the whole sensor, and what it says about itself.

#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "Common/Records/System.h"
#include "Common/Records/SystemForms.h"
#include "Common/Records/Values.h"
#include "SharedSource/ControlLayer/Accessors/AccessorBase.h"
#include "SharedSource/ControlLayer/Accessors/Names.h"

class InOutSettingAccessor : public AccessorBase {
 public:
  tsINPUT_SETTING GetInputSetting() const { return Loaded(inputs_); }
  tsOUTPUT_SETTING GetOutputSetting() const { return Loaded(outputs_); }
  bool GetInputState(int16_t input) const { return At(input_states_, input); }
  bool GetOutputState(int16_t output) const { return At(output_states_, output); }
  int32_t GetIOType() const { return Loaded(io_type_); }
  bool GetOuterProgramSwitch() const { return Loaded(external_switch_); }

 private:
  void LoadData() override;

  tsINPUT_SETTING inputs_ = {};
  tsOUTPUT_SETTING outputs_ = {};
  std::array<bool, MAX_IN_NUM> input_states_ = {};
  std::array<bool, MAX_OUT_NUM> output_states_ = {};
  uint8_t io_type_ = 0;
  bool external_switch_ = false;
};

// Which images the sensor logs, and how many it can keep.
class PictureLogConditionAccessor : public AccessorBase {
 public:
  int32_t GetStoredType() const { return Loaded(condition_); }
  int16_t GetMaxCount() const { return Loaded(capacity_); }
  int16_t GetMaxCountFtpEnabled() const { return Loaded(capacity_with_ftp_); }
  int16_t GetMaxCountFtpDisabled() const { return Loaded(capacity_without_ftp_); }

 private:
  void LoadData() override;

  uint8_t condition_ = 0;
  uint16_t capacity_ = 0;
  int16_t capacity_with_ftp_ = 0;
  int16_t capacity_without_ftp_ = 0;
};

class InstallSettingAccessor : public AccessorBase {
 public:
  int32_t GetColorType() const { return Loaded(color_type_); }
  // Whether any bank has a master image and a tool other than the position adjustment.
  bool GetValidBankExists() const { return Loaded(has_taught_bank_); }
  int32_t GetTrapezoidDir() const { return Loaded(setup_.sTrapezoidAdjust.byCorrectSkewDir); }
  int16_t GetTrapezoidHorizontal() const { return Loaded(setup_.sTrapezoidAdjust.nHorizontalAngle); }
  int16_t GetTrapezoidVertical() const { return Loaded(setup_.sTrapezoidAdjust.nVerticalAngle); }
  int16_t GetTrapezoidAngleMin() const { return Loaded(CORRECT_SKEW_ANGLE_MIN); }
  int16_t GetTrapezoidAngleMax() const { return Loaded(CORRECT_SKEW_ANGLE_MAX); }
  bool GetWhiteBalanceState() const { return Loaded(setup_.sWhiteBalance.byEnable); }
  int32_t GetWhiteBalanceRGB(int16_t channel) const { return At(setup_.sWhiteBalance.adwGainRatio, channel); }
  bool GetPictureReverseState() const { return Loaded(setup_.byReverse); }

 private:
  void LoadData() override;

  uint8_t color_type_ = CameraKind::Color;
  bool has_taught_bank_ = false;
  tsSETUP setup_ = {};
};

// The sensor's name and access code.
class CameraSystemSettingAccessor : public AccessorBase {
 public:
  CameraSystemSettingAccessor();

  const char16_t* GetCameraName() const { return Loaded(camera_name_.data()); }
  bool GetPasswordState() const { return Loaded(has_password_); }
  const char* GetPassword() const { return Loaded(password_.c_str()); }

  // What the front end accepts in place of a forgotten access code: the stored setting "MasterPassword". Without one it
  // is a random text, the same until the library is unloaded, so that nothing typed matches.
  const char* GetMasterPassword() const { return Loaded(master_password_.c_str()); }

 private:
  void LoadData() override;

  accessors::WideName camera_name_ = {};
  bool has_password_ = false;
  std::string password_;
  std::string master_password_;
};

class CameraSystemInfoAccessor : public AccessorBase {
 public:
  const char* GetModelName() const { return Loaded(model_name_.c_str()); }
  const char* GetSOName() const { return Loaded(special_order_name_.c_str()); }
  const char16_t* GetCameraName() const { return Loaded(camera_name_.data()); }
  const char* GetSerialNo() const { return Loaded(serial_number_.c_str()); }
  tsMAC_ADDRESS GetMacAddress() const { return Loaded(mac_address_); }
  bool GetNetworkEnabled() const { return Loaded(network_enabled_); }
  tsNETWORK_ADDR GetIpAddress() const { return Loaded(address_); }
  const char* GetVersion() const { return Loaded(firmware_version_.c_str()); }
  const char* GetBootVersion() const { return Loaded(boot_version_.c_str()); }
  const char* GetFpgaVersion() const { return Loaded(fpga_version_.c_str()); }
  const char* GetUpdateVersion() const { return Loaded(update_version_.c_str()); }
  const char* GetJiguVersion() const { return Loaded(fixture_version_.c_str()); }

 private:
  void LoadData() override;

  std::string model_name_;
  std::string special_order_name_;
  accessors::WideName camera_name_ = {};
  std::string serial_number_;
  tsMAC_ADDRESS mac_address_ = {};
  bool network_enabled_ = false;
  tsNETWORK_ADDR address_ = {};
  std::string firmware_version_;
  std::string boot_version_;
  std::string fpga_version_;
  std::string update_version_;
  std::string fixture_version_;
};

class CameraOperationSettingAccessor : public AccessorBase {
 public:
  const char* GetCurrentVersion() const { return Loaded(firmware_version_.c_str()); }

 private:
  void LoadData() override;

  std::string firmware_version_;
};
