// The settings that hold for the whole sensor, whatever bank it runs, in the form that the sensor and the files keep.

#pragma once

#include <cstdint>

#include "Common/Records/Constants.h"
#include "Common/Records/Network.h"

struct tsIN_SETTING {
  uint8_t byInType;                // InputType
  uint8_t abyPattern[MAX_IN_NUM];  // teIN_PATTERN
  uint8_t abyEepReserved[IN_SETTING_RESERVED_LENGTH];
};
static_assert(sizeof(tsIN_SETTING) == 23);

struct tsOUT_SETTING {
  uint8_t byOutType;  // OutputMode
  uint8_t byPadding;
  uint16_t wOneShotTime;
  uint16_t wDelayTime;
  uint16_t wExtLightTime;
  uint8_t abyNC[MAX_OUT_NUM];  // teOUTPUT_STYLES
  uint8_t abyEepReserved[OUT_SETTING_RESERVED_LENGTH];
};
static_assert(sizeof(tsOUT_SETTING) == 28);

struct tsIN_OUT_SETTING {
  uint8_t byIoType;  // IoType
  tsIN_SETTING sIn;
  tsOUT_SETTING sOut;
};
static_assert(sizeof(tsIN_OUT_SETTING) == 52);

// Keystone correction, for a sensor that is mounted at a slant. The angles are in 0.1 degree.
struct tsTRAPEZOID_ADJUST {
  uint8_t byCorrectSkewDir;  // SkewDirection
  uint8_t byReserved;
  int16_t nHorizontalAngle;
  int16_t nVerticalAngle;
};
static_assert(sizeof(tsTRAPEZOID_ADJUST) == 6);

struct tsWHITEBALANCE {
  uint8_t byEnable;
  uint8_t abyPadding[3];
  uint32_t adwGainRatio[3];  // Red, green and blue.
};
static_assert(sizeof(tsWHITEBALANCE) == 16);

// The settings that follow from how the sensor is installed.
struct tsSETUP {
  tsTRAPEZOID_ADJUST sTrapezoidAdjust;
  uint8_t abyPadding[2];
  tsWHITEBALANCE sWhiteBalance;
  uint8_t byReverse;
  uint8_t abyEepReserved[SETUP_RESERVED_LENGTH];
};
static_assert(sizeof(tsSETUP) == 44);

struct tsFTPConnectionConfig {
  uint8_t abyIp[4];
  uint16_t wPortNo;
  uint8_t byPASV;  // Passive mode.
  uint8_t byPadding;
  char acUserName[MAX_FTP_STR_LENGTH];
  char acPassword[MAX_FTP_STR_LENGTH];
};
static_assert(sizeof(tsFTPConnectionConfig) == 40);

// How the sensor sends its images to an FTP server.
struct tsFTPConfig {
  uint8_t byEnable;
  uint8_t byTransferTrig;  // Up to kMaxFtpTrigger.
  uint8_t byFTPError;
  uint8_t byCreateSubDir;
  uint16_t wMaxFileIndex;
  char acDirectory[MAX_FTP_STR_LENGTH];
  char acFilePrefix[MAX_FTP_STR_LENGTH];
  uint8_t byFileType;
  uint8_t byAppendResult;
  tsFTPConnectionConfig sConnection;
  uint8_t abyEepReserved[FTP_RESERVED_LENGTH];
};
static_assert(sizeof(tsFTPConfig) == 84);

struct tsFieldNetworkConfig {
  uint8_t byProtocol;  // FieldNetworkProtocol
  uint8_t byDataHandshake;
  uint8_t abyEepReserved[FIELDNETWORK_RESERVED_LENGTH];
};
static_assert(sizeof(tsFieldNetworkConfig) == 4);

struct tsVISIONSENSOR_SYSTEM_SETTING {
  uint8_t byPasswordEnable;
  char acPassword[MAX_PW_STR_LENGTH];  // The access code.
  uint8_t byPadding;
  tsIN_OUT_SETTING sInOutSetting;
  tsMACHINE_NAME sMachineName;
  uint8_t bySaveMaster;
  uint8_t byPictureLogCondition;  // Which images the sensor logs; up to kMaxPictureLogCondition.
  uint8_t abyUtilityReserved[UTILITY_RESERVED_LENGTH];
  tsSETUP sSetup;
  uint8_t byExternalBankSwitch;
  uint8_t byCommonAutoFocus;  // One focus position serves all banks.
  uint8_t byInternalBankNo;   // The bank that runs while external switching is off.
  uint8_t abyBankReserved[BANK_RESERVED_LENGTH];
  tsFTPConfig sFTP;
  tsFieldNetworkConfig sFieldNetwork;
  uint8_t abyEepReserved[SYSTEM_RESERVED_LENGTH];
};
static_assert(sizeof(tsVISIONSENSOR_SYSTEM_SETTING) == 272);
