// Where the members that files, the wire and other modules find by position lie. A record keeps its size when two of
// its members of the same width change places, so the sizes asserted beside the records would not notice.

#include <gtest/gtest.h>

#include <cstddef>
#include <string_view>
#include <type_traits>

#include "Common/Records/Records.h"

namespace {

struct Placed {
  std::string_view member;
  size_t offset;
  size_t expected;
};

#define AT(record, member, expected) \
  Placed { #record "::" #member, offsetof(record, member), expected }

// The step from one element of an array member to the next.
#define STRIDE(record, member) sizeof(std::remove_extent_t<decltype(record::member)>)

TEST(RecordLayout, KeepsEachMemberThatIsFoundByPositionInItsPlace) {
  const Placed placed[] = {
      AT(tsBANK_SETTING_COMMON, sMasterImage, 40),
      AT(tsBANK_SETTING_COMMON, sTriggerSetting, 230'444),
      AT(tsBANK_SETTING_COMMON, sPicture, 230'466),
      AT(tsBANK_SETTING_COMMON, sLightAdjust, 230'504),
      AT(tsBANK_SETTING_COMMON, abyLogicOperator, 230'544),
      AT(tsBANK_SETTING_COMMON, adwLogicAssign, 230'548),
      AT(tsBANK_SETTING_COMMON, adwLogicInvert, 230'564),
      AT(tsBANK_SETTING_ALL, asBankSettingVsa, 230'580),
      AT(tsBANK_SETTING_VSA, sRegisterSetting, 8),
      AT(tsBANK_SETTING_VSA, sOperationSetting, 3'904),
      AT(tsBANK_SETTING_VSA, abyEepReserved, 3'972),

      // The bytes of the system setting that the front end cannot reach by name, among them the access code.
      AT(tsVISIONSENSOR_SYSTEM_SETTING, byPasswordEnable, 0),
      AT(tsVISIONSENSOR_SYSTEM_SETTING, acPassword, 1),
      AT(tsVISIONSENSOR_SYSTEM_SETTING, sMachineName, 62),
      AT(tsVISIONSENSOR_SYSTEM_SETTING, bySaveMaster, 94),
      AT(tsVISIONSENSOR_SYSTEM_SETTING, byPictureLogCondition, 95),
      AT(tsVISIONSENSOR_SYSTEM_SETTING, sSetup, 112),
      AT(tsVISIONSENSOR_SYSTEM_SETTING, byExternalBankSwitch, 156),
      AT(tsVISIONSENSOR_SYSTEM_SETTING, byCommonAutoFocus, 157),
      AT(tsVISIONSENSOR_SYSTEM_SETTING, byInternalBankNo, 158),
      AT(tsVISIONSENSOR_SYSTEM_SETTING, abyEepReserved, 264),

      AT(tsVISIONSENSOR_VERSION, acAplVersion, 2'636),
      AT(tsVISIONSENSOR_VERSION, sCommVersion, 2'668),
      AT(tsVISIONSENSOR_VERSION, sImageVersion, 2'680),
      AT(tsVISIONSENSOR_VERSION, sSettingVersion, 2'692),
      AT(tsVISIONSENSOR_VERSION, byMaxNumBank, 2'716),
      AT(tsVISIONSENSOR_VERSION, byMaxNumVsa, 2'717),
      AT(tsMONITOR_VERSION, acMonitorVersion, 160),

      AT(tsVSA_RUNNING_INFO, dwTriggerNo, 4),
      AT(tsVSA_RUNNING_INFO, dwBankTriggerNo, 8),
      AT(tsVSA_RUNNING_INFO, byActiveBankNo, 16),
      AT(tsVSA_RUNNING_INFO, byDetectOk, 17),
      AT(tsVSA_RUNNING_INFO, asSensorResult, 6'104),
  };
  for (const auto& [member, offset, expected] : placed) EXPECT_EQ(offset, expected) << member;

  EXPECT_EQ(STRIDE(tsBANK_SETTING_ALL, asBankSettingVsa), 3'988u);
  EXPECT_EQ(STRIDE(tsVSA_RUNNING_INFO, asSensorResult), 184u);
  EXPECT_EQ(STRIDE(tsHISTOGRAM, asVsaHistogram), 408u);
}

}  // namespace
