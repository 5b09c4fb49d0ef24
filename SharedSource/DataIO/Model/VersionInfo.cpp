/*
 * Decides which gated features a setting version has, whether the data model uses them, and how
 * they are taken out of a record. Each feature is a constant VerFuncBase, or an object of a class
 * derived from it, and kGates lists them so that the functions below can look one up by
 * VersionGate or walk through them. Use is judged from the CommData records, while stripping
 * changes just the record passed in. Both the required version and stripping also depend on the
 * sensor's setting version, so CommData_SystemInfo has to be filled before they are asked for.
 */
#include "SharedSource/DataIO/Model/VersionInfo.h"

#include <algorithm>
#include <array>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/EditStores.h"

namespace {

constexpr tsSETTING_VERSION kVersion1_2 = {1, 2, 0, {}};

constexpr uint16_t kFactoryFtpMaxFileIndex = 999;

// A gate for a feature that is only an operation, and so leaves no trace in the data, needs nothing more than this.
class VerFuncBase {
 public:
  constexpr VerFuncBase(GateKind kind, const tsSETTING_VERSION& threshold) : kind_(kind), threshold_(threshold) {}

  GateKind kind() const { return kind_; }
  const tsSETTING_VERSION& threshold() const { return threshold_; }

  bool IsSupportedB(const tsSETTING_VERSION& version) const { return VersionReaches(version, threshold_); }
  bool IsSupportedBySensor() const { return IsSupportedB(CommData_SystemInfo.sSettingVersion); }

  // A gate overrides only what its feature needs. With these defaults it never raises a required
  // version and leaves the records as they are.
  virtual bool IsUsed() const { return false; }
  virtual void StripSetting(tsVISIONSENSOR_SYSTEM_SETTING&) const {}
  virtual void StripBank(tsBANK_SETTING_ALL&) const {}

 private:
  GateKind kind_;
  tsSETTING_VERSION threshold_;
};

bool AnyCurrentVsa(bool (*test)(const tsBANK_SETTING_VSA&)) {
  // The test sees the whole tool array of the current bank, so it has to look at a tool's type
  // itself before judging data that only some types have.
  return std::ranges::any_of(CommData_CurrentBank.asBankSettingVsa, test);
}

struct VerFunc_FieldNetwork : VerFuncBase {
  using VerFuncBase::VerFuncBase;

  bool IsUsed() const override { return CommData_SystemSetting.sFieldNetwork.byProtocol != FieldNetworkProtocol::None; }

  void StripSetting(tsVISIONSENSOR_SYSTEM_SETTING& setting) const override {
    setting.sFieldNetwork.byProtocol = FieldNetworkProtocol::None;
    setting.sFieldNetwork.byDataHandshake = 0;
  }
};

struct VerFunc_FtpClient : VerFuncBase {
  using VerFuncBase::VerFuncBase;

  bool IsUsed() const override { return CommData_SystemSetting.sFTP.byEnable != 0; }
  // The factory block has byEnable as 0, so a stripped record no longer counts as using FTP.
  void StripSetting(tsVISIONSENSOR_SYSTEM_SETTING& setting) const override { ResetFtpConfig(setting.sFTP); }
};

struct VerFunc_LogicOutput : VerFuncBase {
  using VerFuncBase::VerFuncBase;

  bool IsUsed() const override {
    // Either sign is enough: a total type other than AllOk, or a single output whose pattern is
    // FirstExtended or higher, which the maximum finds.
    const tsBANK_SETTING_COMMON& common = CurrentCommon();
    return common.byTotalType != TotalType::AllOk ||
           std::ranges::max(common.abyOutPattern) >= ToByte(teOUT_PATTERN::FirstExtended);
  }

  void StripBank(tsBANK_SETTING_ALL& bank) const override {
    tsBANK_SETTING_COMMON& common = bank.sBankSettingCommon;
    common.byTotalType = TotalType::AllOk;
    Clear(common.abyLogicOperator);
    Clear(common.adwLogicAssign);
    Clear(common.adwLogicInvert);
  }
};

using VerFunc_RebootSensor = VerFuncBase;

struct VerFunc_VsaAngleMargin : VerFuncBase {
  using VerFuncBase::VerFuncBase;

  // A count tool keeps something else in that byte.
  static bool HasMargin(const tsBANK_SETTING_VSA& vsa) {
    const uint8_t type = vsa.sRegisterSetting.bySensorType;
    return (type == VsaType::PositionAdjust || type == VsaType::Shape) &&
           vsa.sOperationSetting.sShape.byAngleMargin != 0;
  }

  bool IsUsed() const override { return AnyCurrentVsa(HasMargin); }

  void StripBank(tsBANK_SETTING_ALL& bank) const override {
    for (tsBANK_SETTING_VSA& vsa : bank.asBankSettingVsa) {
      // Without the type test in HasMargin, this would wipe the byte of a count tool too.
      if (HasMargin(vsa)) vsa.sOperationSetting.sShape.byAngleMargin = 0;
    }
  }
};

struct VerFunc_AreaVsaMinSize : VerFuncBase {
  using VerFuncBase::VerFuncBase;

  // A circle is measured by its diameter and a rectangle by its shorter side, so 40 by 8 counts as
  // 8. Other vector types are never below, nor is a size equal to the limit.
  static bool IsBelow(const tsVECTORAREAITEM& item, uint16_t size) {
    if (item.sHeader.byVectorType == VectorType::Circle) return item.sCircle.wDiameter < size;
    return item.sHeader.byVectorType == VectorType::Rectangle &&
           std::min(item.sRectangle.wWidth, item.sRectangle.wHeight) < size;
  }

  static bool HasSmallMask(const tsVECTORAREAITEMS& masks) {
    // A count beyond the limit is taken as having no small mask, and the buffer is not walked.
    if (masks.byCount > MAX_VECTORITEM_COUNT) return false;
    size_t offset = 0;
    tsVECTORAREAITEM item;
    for (int i = 0; i < masks.byCount && ReadRecord(item, BytesOf(masks.adwBuffer), offset); ++i) {
      if (IsBelow(item, kDefaultMinMaskRegionSize)) return true;
      // The items are packed: a circle takes up only its header and its own record, so stepping by
      // the full item size after one would misread the next.
      offset +=
          item.sHeader.byVectorType == VectorType::Circle ? sizeof item.sHeader + sizeof item.sCircle : sizeof item;
    }
    return false;
  }

  static bool HasSmallRegion(const tsBANK_SETTING_VSA& vsa) {
    const tsAREACOLORSENSORREGISTERSETTING& area = vsa.sRegisterSetting.sArea;
    return IsAreaVsa(vsa.sRegisterSetting.bySensorType) &&
           (IsBelow(area.sTemplateVector, kDefaultMinAreaRegionSize) || HasSmallMask(area.sTemplateMaskVectorItems));
  }

  bool IsUsed() const override { return AnyCurrentVsa(HasSmallRegion); }
};

struct VerFunc_SensorGatewaySame : VerFuncBase {
  using VerFuncBase::VerFuncBase;

  bool IsUsed() const override {
    return SameBytes(CommData_NetworkSetting.abyIp, CommData_NetworkSetting.abyDefaultGateway);
  }
};

struct VerFunc_AreaVsaFixMode : VerFuncBase {
  using VerFuncBase::VerFuncBase;

  static bool HasFixedBase(const tsBANK_SETTING_VSA& vsa) {
    return IsAreaVsa(vsa.sRegisterSetting.bySensorType) &&
           vsa.sRegisterSetting.sArea.sAreaTuningConfig.byBaseAreaFixMode != BaseAreaMode::Master;
  }

  bool IsUsed() const override { return AnyCurrentVsa(HasFixedBase); }

  void StripBank(tsBANK_SETTING_ALL& bank) const override {
    for (tsBANK_SETTING_VSA& vsa : bank.asBankSettingVsa) {
      if (HasFixedBase(vsa)) vsa.sRegisterSetting.sArea.sAreaTuningConfig.byBaseAreaFixMode = BaseAreaMode::Master;
    }
  }
};

// The kind decides which pass of VersionInfo_GetRequiredVersion meets a gate. No pass asks for
// None, so kRebootSensor never raises a file's version.
constexpr VerFunc_FieldNetwork kFieldNetwork(GateKind::SystemSetting, kVersion1_2);
constexpr VerFunc_FtpClient kFtpClient(GateKind::SystemSetting, kVersion1_2);
constexpr VerFunc_LogicOutput kLogicOutput(GateKind::BankSetting, kVersion1_2);
constexpr VerFunc_RebootSensor kRebootSensor(GateKind::None, kVersion1_2);
constexpr VerFunc_VsaAngleMargin kVsaAngleMargin(GateKind::BankSetting, kVersion1_2);
constexpr VerFunc_AreaVsaMinSize kAreaVsaMinSize(GateKind::BankSetting, kVersion1_2);
constexpr VerFunc_SensorGatewaySame kSensorGatewaySame(GateKind::NetworkSetting, kVersion1_2);
constexpr VerFunc_AreaVsaFixMode kAreaVsaFixMode(GateKind::BankSetting, kVersion1_2);

// In the order of VersionGate.
constexpr std::array<const VerFuncBase*, 8> kGates = {&kFieldNetwork,      &kFtpClient,      &kLogicOutput,
                                                      &kRebootSensor,      &kVsaAngleMargin, &kAreaVsaMinSize,
                                                      &kSensorGatewaySame, &kAreaVsaFixMode};

const VerFuncBase* FindGate(VersionGate gate) {
  const auto index = static_cast<size_t>(gate);
  // The enumerator is the index into kGates, so a new gate needs its place in both. A value
  // outside the table records an error and gives null, which the callers turn into false.
  return RecordError(index >= kGates.size()) ? nullptr : kGates[index];
}

bool MustStrip(const VerFuncBase& gate, const tsSETTING_VERSION& target) {
  // A sensor at 1.2 with a target of 1.1 loses the 1.2 features. With a sensor at 1.1 the record
  // is left alone, because the sensor does not have them either.
  return gate.IsSupportedBySensor() && !gate.IsSupportedB(target);
}

struct GuiVersion {
  tsSETTING_VERSION from;
  uint16_t value;
};

// Oldest first.
constexpr GuiVersion kGuiVersions[] = {{kBaseFileVersion, 0x100}, {kVersion1_2, 0x200}};

}  // namespace

// The minor word counts only between equal major words: 2.0 reaches 1.2, but 1.1 does not.
bool VersionReaches(const tsSETTING_VERSION& version, const tsSETTING_VERSION& threshold) {
  if (version.wMajorVersion != threshold.wMajorVersion) return version.wMajorVersion > threshold.wMajorVersion;
  return version.wMinorVersion >= threshold.wMinorVersion;
}

bool SameVersion(const tsSETTING_VERSION& first, const tsSETTING_VERSION& second) {
  return first.wMajorVersion == second.wMajorVersion && first.wMinorVersion == second.wMinorVersion &&
         first.wSpecialOrderVersion == second.wSpecialOrderVersion;
}

void ResetFtpConfig(tsFTPConfig& ftp) {
  tsFTPConfig factory = {};
  factory.wMaxFileIndex = kFactoryFtpMaxFileIndex;
  Copy(factory.sConnection.abyIp, kFactoryFtpAddress.abyAddr);
  factory.sConnection.wPortNo = kDefaultFtpPort;
  // The reserved bytes have to be saved into the new block before the assignment below overwrites
  // the old one.
  Copy(factory.abyEepReserved, ftp.abyEepReserved);
  ftp = factory;
}

bool VersionInfo_IsSupported(const tsSETTING_VERSION& version, VersionGate gate) {
  const VerFuncBase* found = FindGate(gate);
  return found && found->IsSupportedB(version);
}

bool VersionInfo_IsSupportedBySensor(VersionGate gate) {
  return VersionInfo_IsSupported(CommData_SystemInfo.sSettingVersion, gate);
}

bool VersionInfo_IsGatewaySameSupported() { return VersionInfo_IsSupportedBySensor(VersionGate::SensorGatewaySame); }

bool VersionInfo_IsUsedAndSupported(VersionGate gate) {
  const VerFuncBase* found = FindGate(gate);
  // Support is asked first, so data left in the fields of a feature that the sensor lacks does not
  // count as use.
  return found && found->IsSupportedBySensor() && found->IsUsed();
}

tsSETTING_VERSION VersionInfo_GetRequiredVersion() {
  tsSETTING_VERSION version = kBaseFileVersion;
  // The passes share one version, and each can only raise it, so their order does not matter.
  for (const GateKind kind : {GateKind::SystemSetting, GateKind::BankSetting, GateKind::NetworkSetting}) {
    VersionInfo_GetRequiredVersionOfKind(version, kind);
  }
  return version;
}

void VersionInfo_GetRequiredVersionOfKind(tsSETTING_VERSION& version, GateKind kind) {
  for (const VerFuncBase* gate : kGates) {
    // A gate that `version` already reaches is skipped, so the version never goes down. Starting
    // from 1.1 with FTP enabled on a 1.2 sensor, kFtpClient raises it to 1.2 and the later 1.2
    // gates change nothing. IsUsed comes last, so the tools are searched only when the answer
    // could matter.
    if (gate->kind() == kind && gate->IsSupportedBySensor() && !gate->IsSupportedB(version) && gate->IsUsed()) {
      version = gate->threshold();
    }
  }
}

void VersionInfo_StripUnsupported(const tsSETTING_VERSION& target, tsVISIONSENSOR_SYSTEM_SETTING& setting) {
  for (const VerFuncBase* gate : kGates) {
    // IsUsed is not asked, because it looks at the data model and `setting` may be another record.
    if (MustStrip(*gate, target)) gate->StripSetting(setting);
  }
}

void VersionInfo_StripUnsupported(const tsSETTING_VERSION& target, tsBANK_SETTING_ALL& bank) {
  for (const VerFuncBase* gate : kGates) {
    if (MustStrip(*gate, target)) gate->StripBank(bank);
  }
}

uint16_t VersionInfo_GetGUIVersion() {
  // Starting from the first row gives a version older than 1.1 the value 0x100 as well. The loop
  // runs to the end and the last row reached wins, so 1.2 gives 0x200; this relies on the rows
  // being oldest first. It compares the communication version, not the setting version that the
  // gates use.
  uint16_t value = kGuiVersions[0].value;
  for (const GuiVersion& row : kGuiVersions) {
    if (VersionReaches(CommData_SystemInfo.sCommVersion, row.from)) value = row.value;
  }
  return value;
}
