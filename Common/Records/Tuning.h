// Automatic tuning: what is known of each registered image, and what the searches take and propose.

#pragma once

#include <cstdint>

#include "Common/Records/Constants.h"
#include "Common/Records/Enumerations.h"
#include "Common/Records/Results.h"
#include "Common/Records/Tools.h"

// What a registered image was registered for.
struct tsREGRESSION_INFO {
  uint8_t byEnable;
  uint8_t byVsaNum;
  uint8_t byTuningState;  // TuningState
  uint8_t byUnregist;     // Its tuning data are not registered, so evaluation passes over it.
  uint8_t byVsaKind;      // VsaType
  uint8_t byBankNo;
  uint8_t _reserve_;
};
static_assert(sizeof(tsREGRESSION_INFO) == 7);

// The summary of a registered-image file for the front end.
struct tsREGISTERED_IMAGE_FILE_INFO {
  int16_t nOK;  // The number of OK images.
  int16_t nNG;
  teVSA_TYPE eKind;
  uint8_t byBankNo;
  uint8_t byToolNo;
  char16_t awcModelName[MAX_MODEL_STR_LENGTH + 1];
  int32_t eErr;                 // The index of the message that the front end shows; 0 for none.
  int32_t bDifferentSizeExist;  // The file's picture area does not cover the bank's.
};
static_assert(sizeof(tsREGISTERED_IMAGE_FILE_INFO) == 52);

// One setting that pattern tuning tries or proposes.
struct tsSHAPE_AUTOTUNING_CONFIG {
  uint8_t bySearchPrecision;  // SearchPrecision
  uint8_t byReserved;
  uint16_t wScore;
  int16_t nStartAngle;
  int16_t nEndAngle;
};
static_assert(sizeof(tsSHAPE_AUTOTUNING_CONFIG) == 8);

// How a pattern tool did on one registered image with each setting tried.
struct tsSHAPE_AUTOTUNING_TABLE {
  uint8_t byAvailable;  // The sensor has filled the table.
  uint8_t byRegType;    // RegType
  uint8_t byValid;      // The table takes part in the calculation.
  uint8_t byReserved;
  uint16_t awScoreMaxByAngle[2];
  tsSENSORRESULT sCandidateResult;  // The tool's result in the latest evaluation.
  tsSENSORRESULT sPositionResult;
  tsSENSORRESULT asResult[SHAPE_AUTOTUNING_ANGLE_MAX * SHAPE_AUTOTUNING_PRECISION_MAX];
  tsSHAPE_AUTOTUNING_CONFIG asConfig[SHAPE_AUTOTUNING_ANGLE_MAX * SHAPE_AUTOTUNING_PRECISION_MAX];
};
static_assert(sizeof(tsSHAPE_AUTOTUNING_TABLE) == 3448);

struct tsAREAREGRESSION_INFO {
  uint8_t byEnable;
  uint8_t byVsaNum;
  uint8_t byTuningState;  // TuningState
  uint8_t _reserve_;
};
static_assert(sizeof(tsAREAREGRESSION_INFO) == 4);

// What area tuning knows of one registered image.
struct tsREGRESSION_AREA_SENSOR_INFO {
  tsAREAREGRESSION_INFO sAreaRegressionInfo;
  uint8_t byNgImageStatus;  // NgImageStatus
  uint8_t abyPadding[3];
  tsAREAREGISTERRECORD sAreaTuningConfig;
  uint8_t byPositionResult;  // The position-adjust tool's Judgement.
  uint8_t byPadding;
  tsSHAPESENSORRESULT sPositionSensorResult;
};
static_assert(sizeof(tsREGRESSION_AREA_SENSOR_INFO) == 448);

// In memory only.
struct tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE {
  uint8_t* pbyRegressionImageStructTopAddress;  // The image's tsREGRESSION_IMAGE.
  tsREGRESSION_AREA_SENSOR_INFO sRegAreaSensorInfo;
};
static_assert(sizeof(void*) != 4 || sizeof(tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE) == 452);

// The input of area tuning. In memory only.
struct tsREGRESSION_AREA_SENSOR_TAT_SET {
  uint8_t byTunigValid[TAT_IMAGE_MAX];
  tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE sAreaSensorTAT[TAT_IMAGE_MAX];
};
static_assert(sizeof(void*) != 4 || sizeof(tsREGRESSION_AREA_SENSOR_TAT_SET) == 10872);

// The outcome of area tuning.
struct tsAREASENSOR_TUNING_SETTING {
  uint8_t byTATResult;  // AreaTuningResult
  uint8_t byTATNGReason[TAT_IMAGE_MAX];
  uint8_t byPadding;
  tsAREAHSVTHRESHOLD sAreaHsvThreshold;
  tsAREACOLORSENSOROPERATIONSETTING sAreaSensorOpretionSetting;
};
static_assert(sizeof(tsAREASENSOR_TUNING_SETTING) == 52);

struct tsTAT_TOOL_INFO_AREA {
  uint8_t byNgImageStatus;  // NgImageStatus
  uint8_t abyPadding[3];
  tsAREAREGISTERRECORD sAreaTuningConfig;
};
static_assert(sizeof(tsTAT_TOOL_INFO_AREA) == 432);

// What a registered-image file keeps of the tool beside each image.
union tuTAT_TOOL_INFO {
  tsTAT_TOOL_INFO_AREA sArea;
};
static_assert(sizeof(tuTAT_TOOL_INFO) == 432);
