// The version gates. Some features exist only from a given setting version on; each has a gate that knows that version,
// tells whether the data model uses the feature, and can take it out of a record. The answers follow the data model at
// the moment of the call.

#pragma once

#include <cstdint>

#include "Common/Records/Bank.h"
#include "Common/Records/System.h"
#include "Common/Records/Version.h"

enum class VersionGate {
  FieldNetwork,
  FtpClient,
  LogicOutput,
  RebootSensor,
  VsaAngleMargin,
  AreaVsaMinSize,
  SensorGatewaySame,
  AreaVsaFixMode,
};

// The record that a feature lives in.
enum class GateKind { None, SystemSetting, BankSetting, NetworkSetting };

// What a setting file needs when it uses no gated feature.
inline constexpr tsSETTING_VERSION kBaseFileVersion = {1, 1, 0, {}};

inline constexpr tsNETWORK_ADDR kFactoryFtpAddress = {{192, 168, 0, 1}};

// Whether the version is the threshold or a later one. The special-order word is not compared.
bool VersionReaches(const tsSETTING_VERSION& version, const tsSETTING_VERSION& threshold);

// Whether all three words are equal.
bool SameVersion(const tsSETTING_VERSION& first, const tsSETTING_VERSION& second);

// Gives the block its factory values, but for its reserved bytes.
void ResetFtpConfig(tsFTPConfig& ftp);

// Whether this setting version, or that of the sensor in CommData_SystemInfo, has the feature.
bool VersionInfo_IsSupported(const tsSETTING_VERSION& version, VersionGate gate);
bool VersionInfo_IsSupportedBySensor(VersionGate gate);

// Whether the sensor accepts its own address as its gateway.
bool VersionInfo_IsGatewaySameSupported();

// Whether the sensor has the feature and the data model uses it.
bool VersionInfo_IsUsedAndSupported(VersionGate gate);

// The version that a file written from the data model needs.
tsSETTING_VERSION VersionInfo_GetRequiredVersion();

// Raises `version` to what the data model's record of this kind needs.
void VersionInfo_GetRequiredVersionOfKind(tsSETTING_VERSION& version, GateKind kind);

// Takes out of the record every feature that the sensor has and the target version lacks.
void VersionInfo_StripUnsupported(const tsSETTING_VERSION& target, tsVISIONSENSOR_SYSTEM_SETTING& setting);
void VersionInfo_StripUnsupported(const tsSETTING_VERSION& target, tsBANK_SETTING_ALL& bank);

// The number by which the front end chooses its screens for the sensor's communication version.
uint16_t VersionInfo_GetGUIVersion();
