// A bank (program): everything that the sensor needs to inspect one kind of part. Too big for the stack.

#pragma once

#include <cstdint>

#include "Common/Records/Camera.h"
#include "Common/Records/Constants.h"
#include "Common/Records/Enumerations.h"
#include "Common/Records/Images.h"
#include "Common/Records/Tools.h"

struct tsBANK_NAME {
  char16_t awcBankName[16];
};
static_assert(sizeof(tsBANK_NAME) == 32);

// The settings that all tools of a bank share.
struct tsBANK_SETTING_COMMON {
  uint8_t byConfiguredBank;
  uint8_t byTriggerError;
  tsBANK_NAME sBankName;
  uint8_t abyOutPattern[MAX_OUT_NUM];  // teOUT_PATTERN
  uint8_t byFlashAreaSettingEnable;
  uint8_t byTotalType;  // TotalType
  tsMASTER_IMAGE sMasterImage;
  tsTRIGGER_SETTING sTriggerSetting;
  tsPICTURE_SETTING sPicture;
  tsLIGHT_ADJUST_SETTING sLightAdjust;
  uint8_t abyEepReserved[BANK_COMMON_RESERVED_LENGTH];
  uint8_t abyLogicOperator[LOGIC_OUTPUT_MAX];  // LogicOperator
  uint32_t adwLogicAssign[LOGIC_OUTPUT_MAX];   // One bit for each LogicSource that feeds the output.
  uint32_t adwLogicInvert[LOGIC_OUTPUT_MAX];   // The sources that count when they are off.
};
static_assert(sizeof(tsBANK_SETTING_COMMON) == 230580);

struct tsBANK_SETTING_ALL {
  tsBANK_SETTING_COMMON sBankSettingCommon;
  tsBANK_SETTING_VSA asBankSettingVsa[VSA_MAX_NUM];
};
static_assert(sizeof(tsBANK_SETTING_ALL) == 298376);

// What the sensor tells of a bank without sending all of it.
struct tsBANK_LIST {
  tsBANK_NAME sBankName;
  tsTRIGGER_SETTING sTriggerSetting;
  uint8_t byConfiguredBank;
  uint8_t bySensorType[VSA_MAX_NUM];  // VsaType
  uint8_t byEnable;
  uint8_t abyNotSettingReserved[BANK_LIST_RESERVED_LENGTH];
  tuTHUMBNAIL_IMAGE uThumbnailImage;
  tsSCREEN_AREA sScreenArea;
  uint8_t abyOutPattern[MAX_OUT_NUM];  // teOUT_PATTERN
  uint8_t abyPadding[2];
  uint32_t dwSensorSettingChangeCounter;
};
static_assert(sizeof(tsBANK_LIST) == 9728);

// The front end's form of a bank's output functions.
struct tsOUTPUT_PATTERNS {
  teOUT_PATTERN aeFuncs[MAX_OUT_NUM];
};
static_assert(sizeof(tsOUTPUT_PATTERNS) == 16);

// The front end's form of one logic output.
struct tsLOGIC_OUTPUT {
  int32_t eOperator;             // LogicOperator
  teLOGIC_ASSIGNS aeAssign[31];  // By LogicSource.
};
static_assert(sizeof(tsLOGIC_OUTPUT) == 128);
