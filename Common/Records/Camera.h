// How the sensor takes a picture: trigger, exposure, lighting and focus.

#pragma once

#include <cstdint>

#include "Common/Records/Constants.h"
#include "Common/Records/Geometry.h"

struct tsTRIGGER_SETTING {
  uint16_t wInternalCycleTime;  // Used with the internal trigger.
  uint16_t wDelay;              // Used with the external trigger.
  uint8_t byExternalTrigger;    // TriggerType
  uint8_t abyEepReserved[TRIGGER_SETTING_RESERVED_LENGTH];
};
static_assert(sizeof(tsTRIGGER_SETTING) == 22);

// The front end's form of tsTRIGGER_SETTING.
struct tsTRIGGER_SETTINGS {
  int32_t eTypes;  // TriggerType
  uint16_t wDelay;
  uint16_t wInterval;  // The internal trigger's cycle time.
};
static_assert(sizeof(tsTRIGGER_SETTINGS) == 8);

// The part of the image that is captured.
struct tsSCREEN_AREA {
  uint8_t byMaximizeArea;  // The whole image, whatever sArea says.
  uint8_t byPadding;
  tsRECT_AREA sArea;
};
static_assert(sizeof(tsSCREEN_AREA) == 10);

struct tsPICTURE_SETTING {
  uint16_t wBrightness;      // A step of the sensor's brightness table, from BRIGHTNESS_MIN.
  uint8_t byBrightnessMode;  // BrightnessMode
  uint8_t byInternalLight;
  uint8_t byLightingMode;  // Up to kMaxLightingMode.
  uint8_t byPadding00;
  uint16_t wAutoFocusAdjustPosition;
  uint8_t byDoubleZoom;
  uint8_t byPadding01;
  tsSCREEN_AREA sScreenArea;
  uint8_t byColorFilterKind;  // Up to kMaxColorFilter.
  uint8_t abyEepReserved[PICTURE_SETTING_RESERVED_LENGTH];
};
static_assert(sizeof(tsPICTURE_SETTING) == 38);

// The region whose brightness is compared with the master image's to even out changes of light.
struct tsLIGHT_ADJUST_SETTING {
  uint8_t byEnable;
  uint8_t byPadding;
  tsRECT_AREA sArea;
  uint8_t abyEepReserved[LIGHT_ADJUST_SETTING_RESERVED_LENGTH];
};
static_assert(sizeof(tsLIGHT_ADJUST_SETTING) == 26);

// The light-adjust region as the vision algorithms take it.
struct tsLIGHTADJUSTPARAM {
  tsSIZEW sSize;
  tsPOINTW sOffset;          // The centre.
  uint8_t byBrightnessMode;  // BrightnessMode
  uint8_t byPadding;
};
static_assert(sizeof(tsLIGHTADJUSTPARAM) == 10);

// The region that the image sensor reads out.
struct tsCMOSCAPTUREREGION {
  tsSIZEW sSize;
  tsPOINTW sOffset;
};
static_assert(sizeof(tsCMOSCAPTUREREGION) == 8);

// The range and step of a focus search.
struct tsFOCUSADJUSTSETTING {
  uint16_t wStartPos;
  uint16_t wEndPos;
  uint16_t wStep;
  uint16_t wIdentifyWidth;
};
static_assert(sizeof(tsFOCUSADJUSTSETTING) == 8);

// Where a stepwise focus search goes next.
struct tsNEXTFOCUSREQUEST {
  int32_t bComplete;
  uint16_t wNextPosition;
  uint8_t abyPadding[2];
};
static_assert(sizeof(tsNEXTFOCUSREQUEST) == 8);

struct tsADJUSTFOCUSRESULT {
  uint16_t wFoundCount;
  uint16_t awFoundPositions[MAX_ADJUSTFOCUS_RESULTCOUNT];
};
static_assert(sizeof(tsADJUSTFOCUSRESULT) == 26);

// The positions at which an auto-focus run found the image sharp.
struct tsAUTO_FOCUS_RESULT {
  tsADJUSTFOCUSRESULT sAdjustFocusResult;
  uint8_t abyNotSettingReserved[AUTO_FOCUS_RESULT_RESERVED_LENGTH];
};
static_assert(sizeof(tsAUTO_FOCUS_RESULT) == 58);
