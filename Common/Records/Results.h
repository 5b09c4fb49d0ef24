// The result of one trigger, with the settings that produced it, and the logged images that carry such a result.

#pragma once

#include <cstdint>

#include "Common/Records/Bank.h"
#include "Common/Records/Camera.h"
#include "Common/Records/Constants.h"
#include "Common/Records/Geometry.h"
#include "Common/Records/Images.h"
#include "Common/Records/Regions.h"
#include "Common/Records/Tools.h"

// One place where a pattern was found.
struct tsSHAPESEARCHRESULTITEM {
  tsPOSITIONCONTROL sPositionDescription;
  uint16_t wScore;  // In percent.
};
static_assert(sizeof(tsSHAPESEARCHRESULTITEM) == 8);

// The result of a position-adjust or shape tool.
struct tsSHAPESENSORRESULT {
  uint16_t wDetectedCount;  // 0 or 1.
  tsSHAPESEARCHRESULTITEM sResult;
};
static_assert(sizeof(tsSHAPESENSORRESULT) == 10);

struct tsCOUNTSENSORRESULT {
  uint16_t wDetectedCount;
  tsSHAPESEARCHRESULTITEM asResults[MAX_SHAPE_DETECT_COUNT];
};
static_assert(sizeof(tsCOUNTSENSORRESULT) == 170);

// The result of an area tool.
struct tsAREACOLORSENSORRESULT {
  uint32_t dwMasterArea;
  uint16_t wMatchPercent;  // dwArea against dwMasterArea, capped by the tool's ThresholdType.
  uint8_t abyReserved[2];
  uint32_t dwArea;
  uint32_t dwWhiteOverArea;  // The area that is over the white limit.
};
static_assert(sizeof(tsAREACOLORSENSORRESULT) == 16);

struct tsSENSORRESULTDETAIL {
  uint8_t abyReserved[SENSORRESULTDETAIL_SIZE];
};
static_assert(sizeof(tsSENSORRESULTDETAIL) == 172);

// The result of one tool. Its type selects the view.
struct tsSENSORRESULT {
  uint8_t bySensorType;  // VsaType
  uint8_t abyReserved1[3];
  uint32_t dwElapsedTime;
  uint8_t byResult;  // Judgement
  uint8_t abyReserved2[3];
  union {
    tsSENSORRESULTDETAIL sDetail;
    tsSHAPESENSORRESULT sShape;  // Position-adjust and shape tools.
    tsCOUNTSENSORRESULT sCount;
    tsAREACOLORSENSORRESULT sArea;
  };
};
static_assert(sizeof(tsSENSORRESULT) == 184);

struct tsPOSITION_ADJUST_SENSOR_SETTING {
  tsVECTORAREAITEM sTemplateVector;
  tsSHAPESENSOROPERATIONSETTING sOperationSetting;
};
static_assert(sizeof(tsPOSITION_ADJUST_SENSOR_SETTING) == 40);

struct tsSHAPE_SENSOR_SETTING {
  tsVECTORAREAITEM sTemplateVector;
  tsSHAPESENSOROPERATIONSETTING sOperationSetting;
};
static_assert(sizeof(tsSHAPE_SENSOR_SETTING) == 40);

struct tsCOUNT_SENSOR_SETTING {
  tsVECTORAREAITEM sTemplateVector;
  tsCOUNTSENSOROPERATIONSETTING sOperationSetting;
};
static_assert(sizeof(tsCOUNT_SENSOR_SETTING) == 42);

struct tsAREA_COLOR_SENSOR_SETTING {
  tsAREAHSVTHRESHOLD sAreaHsvThreshold;
  tsVECTORAREAITEM sTemplateVector;
  uint8_t abyPadding00[2];
  tsAREACOLORSENSOROPERATIONSETTING sOperationSetting;
  uint8_t byFirstPointValid;
  uint8_t byPadding;
  tsHSV sHSVFirstPoint;  // The first colour that was picked.
  uint8_t abyPadding01[2];
};
static_assert(sizeof(tsAREA_COLOR_SENSOR_SETTING) == 52);

// Laid out like tsAREA_COLOR_SENSOR_SETTING.
struct tsAREA_MONO_SENSOR_SETTING {
  tsAREAHSVTHRESHOLD sAreaHsvThreshold;
  tsVECTORAREAITEM sTemplateVector;
  uint8_t abyPadding00[2];
  tsAREACOLORSENSOROPERATIONSETTING sOperationSetting;
  uint8_t byFirstPointValid;
  uint8_t byPadding;
  tsHSV sHSVFirstPoint;
  uint8_t abyPadding01[2];
};
static_assert(sizeof(tsAREA_MONO_SENSOR_SETTING) == 52);

struct tsRESERVED_SENSOR_SETTING {
  uint8_t abyReserved[SENSOR_SETTING_RESERVED_LENGTH];
};
static_assert(sizeof(tsRESERVED_SENSOR_SETTING) == 320);

// As much of a tool's settings as it takes to show its result. The type in that result selects the view.
struct tsSENSOR_SETTING {
  char acSensorName[MAX_SENSOR_NAME_STR_LENGTH];
  uint8_t abyNotSettingReserved[SENSOR_SETTING_RUNNING_INFO_RESERVED_LENGTH];
  union {
    tsRESERVED_SENSOR_SETTING sReserved;
    tsPOSITION_ADJUST_SENSOR_SETTING sPositionAdjust;
    tsSHAPE_SENSOR_SETTING sShape;
    tsCOUNT_SENSOR_SETTING sCount;
    tsAREA_COLOR_SENSOR_SETTING sColorArea;
    tsAREA_MONO_SENSOR_SETTING sMonoArea;
  };
};
static_assert(sizeof(tsSENSOR_SETTING) == 352);

// The settings that produced a result; the bank may have changed since.
struct tsRUNNING_INFO_SETTING {
  tsBANK_NAME sBankName;
  uint8_t byBrightnessMode;  // BrightnessMode
  uint8_t byTotalType;       // TotalType
  tsLIGHT_ADJUST_SETTING sLightAdjust;
  uint8_t abyNotSettingReserved[RUNNING_INFO_SETTING_RESERVED_LENGTH];
  tsSENSOR_SETTING asSensor[VSA_MAX_NUM];
};
static_assert(sizeof(tsRUNNING_INFO_SETTING) == 6056);

// The result of one trigger.
struct tsVSA_RUNNING_INFO {
  uint32_t dwRunningTimer;  // How long the sensor had been running.
  uint32_t dwTriggerNo;
  uint32_t dwBankTriggerNo;
  uint32_t dwDetectTime;  // How long the inspection took.
  uint8_t byActiveBankNo;
  uint8_t byDetectOk;  // The overall Judgement, chosen by the bank's TotalType.
  uint8_t byFocusValue;
  uint8_t byPadding;
  uint16_t wNonMaskedFpgaError;
  uint8_t byAllOK;  // This and the next three hold a Condition.
  uint8_t byAnyOK;
  uint8_t byAnyNG;
  uint8_t abyLogic[LOGIC_OUTPUT_MAX];
  uint8_t abyNotSettingReserved[RUNNING_INFO_RESERVED_LENGTH];
  uint16_t wLightAdjustCoefficient;
  uint8_t abyPadding[2];
  uint32_t dwSensorSettingChangeCounter;
  tsRUNNING_INFO_SETTING sSettingInfo;
  tsSENSORRESULT asSensorResult[VSA_MAX_NUM];
};
static_assert(sizeof(tsVSA_RUNNING_INFO) == 9232);

// The result of inspecting a registered image.
struct tsREGRESSION_RESULT {
  tsVSA_RUNNING_INFO sAttr;
  uint8_t abyNotSettingReserved[IMAGE_PROCESSING_RESULT_RESERVED_LENGTH];
};
static_assert(sizeof(tsREGRESSION_RESULT) == 9264);

struct tsLOGGED_IMAGE_COLOR {
  uint8_t byEnable;
  uint8_t byAttr;  // Not 0 when sAttr holds the image's result.
  uint16_t wLogNo;
  uint8_t byLoggedImageWithoutAttr;
  uint8_t abyNotSettingReserved[LOGGED_IMAGE_COLOR_RESERVED_LENGTH];
  tsIMAGE_SET_COLOR sImageSetColor;
  tsVSA_RUNNING_INFO sAttr;
};
static_assert(sizeof(tsLOGGED_IMAGE_COLOR) == 239676);

// Up to the image, laid out like the colour form.
struct tsLOGGED_IMAGE_MONO {
  uint8_t byEnable;
  uint8_t byAttr;
  uint16_t wLogNo;
  uint8_t byLoggedImageWithoutAttr;
  uint8_t abyNotSettingReserved[LOGGED_IMAGE_MONO_RESERVED_LENGTH];
  tsIMAGE_SET_MONO sImageSetMono;
  tsVSA_RUNNING_INFO sAttr;
};
static_assert(sizeof(tsLOGGED_IMAGE_MONO) == 86076);

// An image of the history with its result, in the form of the sensor's CameraKind.
union tuLOGGED_IMAGE {
  tsLOGGED_IMAGE_COLOR sLoggedImageColor;
  tsLOGGED_IMAGE_MONO sLoggedImageMono;
};
static_assert(sizeof(tuLOGGED_IMAGE) == 239676);

// How teaching the master image and each tool went.
struct tsREG_STATUS {
  uint32_t dwRegStatusMasterImg;            // MasterRegStatus
  uint16_t awRegStatusSensor[VSA_MAX_NUM];  // RegStatus
  uint8_t abyNotSettingReserved[REG_STATUS_RESERVED_LENGTH];
};
static_assert(sizeof(tsREG_STATUS) == 76);
