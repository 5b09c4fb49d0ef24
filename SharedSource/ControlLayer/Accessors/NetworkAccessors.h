// The sensor's network settings, the sensors that were found, and the one to connect to.

#pragma once

#include <array>
#include <cstdint>
#include <source_location>

#include "Common/Bytes.h"
#include "Common/Records/System.h"
#include "Common/Records/SystemForms.h"
#include "Common/Records/Values.h"
#include "Common/Records/Version.h"
#include "SharedSource/ControlLayer/Accessors/AccessorBase.h"
#include "SharedSource/ControlLayer/Accessors/Names.h"
#include "SharedSource/DataIO/Model/ConnectionStores.h"

class CameraNetworkSettingAccessor : public AccessorBase {
 public:
  uint16_t GetDefaultPortNo() const { return Loaded(kDefaultSensorPort); }
  tsMAC_ADDRESS GetMacAddress() const { return Loaded(mac_address_); }
  bool GetEnabled() const { return Loaded(network_.bEnable); }
  tsNET_SETTING GetNetwork() const { return Loaded(network_.sSetting); }
  uint16_t GetPortNo() const { return Loaded(network_.wPortNo); }
  tsSETTING_VERSION GetSettingVersion() const { return Loaded(setting_version_); }

 private:
  void LoadData() override;

  tsMAC_ADDRESS mac_address_ = {};
  tsCAMERA_NETWORK_SETTING network_ = {};
  tsSETTING_VERSION setting_version_ = {};
};

class FtpSettingAccessor : public AccessorBase {
 public:
  bool GetEnabled() const { return Loaded(enabled_); }
  tsFTP_SETTING GetSetting() const { return Loaded(setting_); }
  uint16_t GetMaxFileIndexLimit() const { return Loaded(WORD_MAX); }
  uint16_t GetDefaultPortNo() const { return Loaded(kDefaultFtpPort); }

  // Whether every byte equals the snapshot's. Records nothing.
  bool CompareSetting(const tsFTP_SETTING& setting) const { return SameBytes(setting, setting_); }

 private:
  void LoadData() override;

  bool enabled_ = false;
  tsFTP_SETTING setting_ = {};
};

class FieldNetworkAccessor : public AccessorBase {
 public:
  int32_t GetProtocol() const { return Loaded(config_.byProtocol); }
  int32_t GetHandshake() const { return Loaded(config_.byDataHandshake); }

 private:
  void LoadData() override;

  tsFieldNetworkConfig config_ = {};
};

// The sensors that answered the search or asked for an address; those that have an address come first. Reading a slot
// beyond the count records an error and gives blank values.
class CameraSearchResultAccessor : public AccessorBase {
 public:
  int16_t GetResultCount() const { return Loaded(count_); }
  uint16_t GetDefaultPortNo() const { return Loaded(kDefaultSensorPort); }
  bool GetDefined(uint16_t slot) const { return IsSlot(slot) && slots_[slot].network.bEnable; }
  const char* GetModelName(uint16_t slot) const { return IsSlot(slot) ? slots_[slot].model_name : nullptr; }
  const char* GetSOName(uint16_t slot) const { return IsSlot(slot) ? slots_[slot].special_order_name : nullptr; }
  const char* GetVersion(uint16_t slot) const { return IsSlot(slot) ? slots_[slot].firmware_version : nullptr; }
  const char* GetSerialNo(uint16_t slot) const { return IsSlot(slot) ? slots_[slot].serial_number : nullptr; }
  const char16_t* GetCameraName(uint16_t slot) const { return IsSlot(slot) ? slots_[slot].name.data() : nullptr; }
  tsNET_SETTING GetNetwork(uint16_t slot) const {
    return IsSlot(slot) ? slots_[slot].network.sSetting : tsNET_SETTING{};
  }
  uint16_t GetPortNo(uint16_t slot) const { return IsSlot(slot) ? slots_[slot].network.wPortNo : 0; }
  tsMAC_ADDRESS GetMacAddress(uint16_t slot) const { return IsSlot(slot) ? slots_[slot].mac_address : tsMAC_ADDRESS{}; }

 private:
  struct Slot {
    char model_name[MAX_MODEL_STR_LENGTH + 1];
    char special_order_name[MAX_MODEL_STR_LENGTH + 1];
    char firmware_version[MAX_VERSION_STR_LENGTH + 1];
    char serial_number[MAX_SN_STR_LENGTH + 1];
    accessors::WideName name;
    tsCAMERA_NETWORK_SETTING network;
    tsMAC_ADDRESS mac_address;
  };

  void LoadData() override;
  void Add(const tsCAMERA_SEARCH_RSP& answer);
  bool IsSlot(uint16_t slot, std::source_location where = std::source_location::current()) const;

  int16_t count_ = 0;
  std::array<Slot, kMaxSearchResults + kMaxBootpResults> slots_ = {};
};

class ConnectionInfoAccessor : public AccessorBase {
 public:
  int32_t GetType() const { return Loaded(ToByte(info_.type)); }
  bool GetEnableNetwork() const { return Loaded(info_.setting_enabled); }
  tsNETWORK_ADDR GetIPAddr() const { return Loaded(info_.address); }
  uint16_t GetPortNo() const { return Loaded(info_.port); }
  uint16_t GetDefaultPortNo() const { return Loaded(kDefaultSensorPort); }

 private:
  void LoadData() override;

  tsCONNECT_INFO info_ = {};
};
