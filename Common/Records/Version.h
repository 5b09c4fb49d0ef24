// Who is at each end of the link: the sensor's model, factory data and versions, and the PC's own version.

#pragma once

#include <cstdint>

#include "Common/Records/Constants.h"
#include "Common/Records/Network.h"

struct tsSETTING_VERSION {
  uint16_t wMajorVersion;
  uint16_t wMinorVersion;
  uint16_t wSpecialOrderVersion;  // 0 for a standard build.
  uint8_t abyNotSettingReserved[SETTING_VERSION_RESERVED_LENGTH];
};
static_assert(sizeof(tsSETTING_VERSION) == 12);

struct tsAUTO_FOCUS {
  uint8_t byAutoFocus;  // FocusKind: 0 means that the sensor has auto focus.
  uint8_t byProofValueDisableFlg;
  uint8_t abyNotSettingReserved[AUTO_FOCUS_RESERVED_LENGTH];
  uint16_t wNearRange;
  uint16_t wFarRange;
  uint16_t wOneStepWidth;
  uint16_t wNeighborhoodRejectWidth;
};
static_assert(sizeof(tsAUTO_FOCUS) == 12);

// The model and its optics.
struct tsCAMERA_SPEC {
  tsMODEL_NAME sModelName;
  tsAUTO_FOCUS sAutoFocus;
  uint8_t byCmosSensorKind;  // CameraKind
  uint8_t byFocusDistanceKind;
  uint8_t byAngleOfView;
  uint8_t byPadding;
};
static_assert(sizeof(tsCAMERA_SPEC) == 48);

// The exposure and light of each brightness step.
struct tsBRIGHTNESS_TABLE {
  uint32_t adwExposureTime[BRIGHTNESS_TABLE_MAX_NUM];
  uint16_t awInLightVoltageRatio[BRIGHTNESS_TABLE_MAX_NUM];
  uint8_t abyAnalogGainNumber[3];
  uint8_t abyDigitalGain[3];
  uint8_t abyFpgaGain[3];
  uint8_t byBrightnessTableActiveSize;  // The number of steps in use.
  uint8_t byBrightnessTableOffset;      // The first step.
  uint8_t byPadding;
};
static_assert(sizeof(tsBRIGHTNESS_TABLE) == 1212);

// The calibration for keystone correction.
struct tsTRAPEZOID_PROOF {
  uint16_t wFocusDistance;
  uint16_t wCmosShortSideLength;
  uint8_t abyNotSettingReserved[TRAPEZOID_PROOF_RESERVED_LENGTH];
};
static_assert(sizeof(tsTRAPEZOID_PROOF) == 8);

// Where the sensor changes between normal and high gain.
struct tsBRIGHTNESS_MODE_THRE {
  uint16_t wThreNormalToHigain;
  uint16_t wThreHigainToNormal;
  uint8_t abyNotSettingReserved[BRIGHTNESS_MODE_THRE_RESERVED_LENGTH];
};
static_assert(sizeof(tsBRIGHTNESS_MODE_THRE) == 8);

// The data that the factory wrote into the sensor.
struct tsVISIONSENSOR_PROOF {
  tsCAMERA_SPEC sCameraSpec;
  char acSerialNo[MAX_SN_STR_LENGTH];
  tsMAC_ADDRESS sMacAddress;
  uint8_t abyPadding00[2];
  uint32_t dwCipSerialNo;  // The serial number on the field network.
  uint8_t byClockAvailable;
  char acProofreadDate[PROOF_READ_DATA_MAX_NUM];  // The date of calibration.
  uint8_t byPadding01;
  tsBRIGHTNESS_TABLE sBrightnessTablePulse;
  tsBRIGHTNESS_TABLE sBrightnessTableDC;         // For steady light.
  char acGearModuleSerialNo[MAX_SN_STR_LENGTH];  // The focus module's.
  tsTRAPEZOID_PROOF sTrapezoidProof;
  tsBRIGHTNESS_MODE_THRE sBrightnessModeThre;
  uint8_t abyNotSettingReserved[VISION_PROOF_RESERVED_LENGTH];
};
static_assert(sizeof(tsVISIONSENSOR_PROOF) == 2628);

// The model record. It decides which features are offered, and every setting file carries a copy.
struct tsVISIONSENSOR_VERSION {
  tsVISIONSENSOR_PROOF sProof;
  char acBootVersion[MAX_VERSION_STR_LENGTH];
  char acAplVersion[MAX_VERSION_STR_LENGTH];  // The firmware's.
  char acFpgaVersion[MAX_VERSION_STR_LENGTH];
  char acUpdateVersion[MAX_VERSION_STR_LENGTH];
  char acJiguVersion[MAX_VERSION_STR_LENGTH];  // The test fixture's.
  tsSETTING_VERSION sCommVersion;
  tsSETTING_VERSION sImageVersion;
  tsSETTING_VERSION sSettingVersion;
  uint16_t wMaxLogImageAvailable;
  uint8_t abyPadding00[2];
  uint32_t dwWorkMemorySize;
  uint32_t dwSensorKindAvailable;  // The VsaTypeBit of each tool type that the sensor has.
  uint8_t byMaxNumBank;
  uint8_t byMaxNumVsa;
  uint8_t abyPadding01[2];
  uint32_t dwAvilableInfo;
  uint32_t dwNetworkAvailable;
  uint8_t abyNotSettingReserved[VISIONSENSOR_VERSION_RESERVED_LENGTH];
};
static_assert(sizeof(tsVISIONSENSOR_VERSION) == 2760);

// What the PC tells the sensor about itself.
struct tsMONITOR_VERSION {
  char acModelName[32];
  char acSerialNo[MAX_SN_STR_LENGTH];
  uint8_t abyMacAddress[6];
  uint8_t __padding__[2];
  uint8_t abyReserved[40];
  uint8_t _RtcInitialSettingDate[12];
  uint8_t _FactoryCheckFlag[4];
  char acFirstLoader[MAX_VERSION_STR_LENGTH];
  char acSecondLoader0[MAX_VERSION_STR_LENGTH];
  char acSecondLoader1[MAX_VERSION_STR_LENGTH];
  char acDevJigMode[MAX_VERSION_STR_LENGTH];
  char acMonitorVersion[MAX_VERSION_STR_LENGTH];
  tsSETTING_VERSION sSettingVersion;
  uint8_t abyNotSettingReserved[MONITOR_VERSION_RESERVED_LENGTH];
};
static_assert(sizeof(tsMONITOR_VERSION) == 196);
