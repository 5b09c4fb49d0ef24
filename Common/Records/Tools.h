// The settings of one tool (VSA). The register part is what the tool is taught from the master image; the operation
// part is what can change without teaching it again. The tool's type selects the view of both: pattern tools (position
// adjust, shape, count) or area tools (colour, mono).

#pragma once

#include <cstdint>

#include "Common/Records/Constants.h"
#include "Common/Records/Images.h"
#include "Common/Records/Regions.h"

struct tsHSV {
  uint16_t wHue;  // In degrees.
  uint8_t bySat;
  uint8_t byVal;
};
static_assert(sizeof(tsHSV) == 4);

// The colours that an area tool counts. Each pair is low, high, both inclusive.
struct tsAREAHSVTHRESHOLD {
  uint16_t awThresholdH[2];  // A low hue above the high one wraps past AREA_HSV_H_MAX.
  uint16_t awThresholdS[2];
  uint16_t awThresholdV[2];
  uint8_t byAreaDetectMode;  // ColorClass
  uint8_t byValid;           // 0 until a range has been set.
};
static_assert(sizeof(tsAREAHSVTHRESHOLD) == 14);

// The colours that the user has picked.
struct tsAREAEXTARCTHSVSETTINGS {
  uint8_t byExtractTotalNum;
  uint8_t byReserved;
  tsHSV sAreaHsv[AREA_EXTRACT_HSV_POINT_MAX];
};
static_assert(sizeof(tsAREAEXTARCTHSVSETTINGS) == 402);

// What an area tool extracts, and what it compares the area with.
struct tsAREAREGISTERRECORD {
  uint16_t awExtractPosition[2];  // x and y of the picked point.
  uint8_t byExtractLevel;
  uint8_t byBaseAreaFixMode;  // BaseAreaMode
  uint8_t abyReserved[2];
  uint32_t dwDetectArea;  // The area found in the master image.
  tsAREAHSVTHRESHOLD sAreaHsvThreshold;
  tsAREAEXTARCTHSVSETTINGS sAreaExtractHsvSettings;
};
static_assert(sizeof(tsAREAREGISTERRECORD) == 428);

// The register part of a pattern tool.
struct tsSHAPESENSORREGISTERSETTING {
  uint8_t bySearchPrecision;  // SearchPrecision
  uint8_t byEdgeSensitivity;  // EdgeSensitivity
  ts9PIXELMAPTO1BITBINARYIMAGE sTemplateMask;
  tsVECTORAREAITEM sTemplateVector;
};
static_assert(sizeof(tsSHAPESENSORREGISTERSETTING) == 1088);

// The register part of an area tool.
struct tsAREACOLORSENSORREGISTERSETTING {
  tsAREAREGISTERRECORD sAreaTuningConfig;
  tsVECTORAREAITEM sTemplateVector;
  tsVECTORAREAITEMS sTemplateMaskVectorItems;
};
static_assert(sizeof(tsAREACOLORSENSORREGISTERSETTING) == 948);

// The register part as bytes, by where the sensor keeps them.
struct tsSENSORREGISTERSETTINGDETAIL {
  uint8_t abyEepReserved[REGISTERSETTING_EEPROMMEMORYSIZE];
  uint8_t abyFlashReserved[REGISTERSETTING_FLASHMEMORYSIZE];
};
static_assert(sizeof(tsSENSORREGISTERSETTINGDETAIL) == 3892);

// A tool's type and its register part.
struct tsSENSORREGISTERSETTING {
  uint8_t bySensorType;  // VsaType
  uint8_t abyReserved[3];
  union {
    tsSENSORREGISTERSETTINGDETAIL sDetail;
    tsSHAPESENSORREGISTERSETTING sShape;  // Every pattern tool.
    tsAREACOLORSENSORREGISTERSETTING sArea;
  };
};
static_assert(sizeof(tsSENSORREGISTERSETTING) == 3896);

// The operation part of a position-adjust or shape tool.
struct tsSHAPESENSOROPERATIONSETTING {
  tsVECTORAREAITEMHEADER sSearchAreaHeader;
  tsVECTORAREAITEMRECTANGLE sSearchAreaBody;
  uint16_t wScore;      // The lowest score that is OK, in percent.
  int16_t nStartAngle;  // In 0.1 degree; the library keeps it at -nEndAngle.
  int16_t nEndAngle;
  uint8_t byAngleMargin;
  uint8_t byReserved;
};
static_assert(sizeof(tsSHAPESENSOROPERATIONSETTING) == 24);

// The operation part of a count tool. Up to nEndAngle it is laid out like a shape tool's.
struct tsCOUNTSENSOROPERATIONSETTING {
  tsVECTORAREAITEMHEADER sSearchAreaHeader;
  tsVECTORAREAITEMRECTANGLE sSearchAreaBody;
  uint16_t wScore;  // The lowest score that is counted, in percent.
  int16_t nStartAngle;
  int16_t nEndAngle;
  uint8_t byLowerWorkCnt;
  uint8_t byUpperWorkCnt;
  uint8_t byEnableUpperCntLimit;
  uint8_t byReserved;
};
static_assert(sizeof(tsCOUNTSENSOROPERATIONSETTING) == 26);

// The operation part of an area tool. The thresholds are in percent of the reference area.
struct tsAREACOLORSENSOROPERATIONSETTING {
  uint8_t byHiThresholdSettingType;  // ThresholdType
  uint8_t abyReserved[3];
  uint32_t dwHiThreshold;
  uint32_t dwLowThreshold;
};
static_assert(sizeof(tsAREACOLORSENSOROPERATIONSETTING) == 12);

// The operation part of any tool.
union tsSENSOROPERATIONSETTINGDETAIL {
  uint8_t abyEepReserved[OPERATIONSETTING_EEPROMMEMORYSIZE];
  tsSHAPESENSOROPERATIONSETTING sShape;  // Position-adjust and shape tools.
  tsCOUNTSENSOROPERATIONSETTING sCount;
  tsAREACOLORSENSOROPERATIONSETTING sArea;
};
static_assert(sizeof(tsSENSOROPERATIONSETTINGDETAIL) == 68);

// An operation part that the front end holds without looking into it.
struct tsSENSOROPERATIONSETTING {
  tsSENSOROPERATIONSETTINGDETAIL sDetail;
};
static_assert(sizeof(tsSENSOROPERATIONSETTING) == 68);

// One tool of a bank.
struct tsBANK_SETTING_VSA {
  char acSensorName[MAX_SENSOR_NAME_STR_LENGTH];
  tsSENSORREGISTERSETTING sRegisterSetting;
  tsSENSOROPERATIONSETTINGDETAIL sOperationSetting;
  uint8_t abyEepReserved[VSA_RESERVED_LENGTH];
};
static_assert(sizeof(tsBANK_SETTING_VSA) == 3988);
