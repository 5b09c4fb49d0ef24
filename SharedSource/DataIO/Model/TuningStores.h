// What the PC knows about the registered images, and what auto tuning works out from them. The images themselves and
// the sensor's results are in CommData.h.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Common/Records/Tuning.h"
#include "SharedSource/DataIO/Model/CommData.h"

template <typename Element>
using PerVsaAndImage = std::array<PerRegisteredImage<Element>, VSA_MAX_NUM>;

enum class TatAreaState : uint32_t { Empty = 0, Valid = 1, Unusable = 2 };

// The state of a tuning run, kept so that the user can go back to it.
struct TuningBackup {
  bool taken;
  uint8_t tool;  // The index of the tool that `vsa` is a copy of.
  tsBANK_SETTING_VSA vsa;
  tsREGRESSION_AREA_SENSOR_TAT_SET area_set;
  PerRegisteredImage<tsREGRESSION_RESULT> results;
};

extern PerRegisteredImage<tsREGRESSION_INFO> GUIData_RegisteredImageInfo;

// The registered images belong to the tool being tuned. These are the lists of all the tools, to switch between.
extern PerVsaAndImage<tsREGRESSION_IMAGE> GUIData_TuningImages;
extern PerVsaAndImage<tsREGRESSION_INFO> GUIData_TuningImageInfo;
extern PerVsaAndImage<tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE> GUIData_TuningAreaInfo;
extern PerVsaAndImage<tsREGRESSION_RESULT> GUIData_TuningResults;

// The image last processed on the PC. The change flag of registered image 0 also stands for these three.
extern tsREGRESSION_IMAGE GUIData_RegressionImage;
extern tsREGRESSION_RESULT GUIData_RegressionResult;
extern tsREGRESSION_INFO GUIData_RegressionInfo;

// Tuning a shape tool: the sensor's table for each image, and the tool's setting when the run began.
extern PerRegisteredImage<tsSHAPE_AUTOTUNING_TABLE> TatShapeTables;
extern tsSHAPE_AUTOTUNING_CONFIG ShapeTuningTarget;

// Tuning an area tool. Entry i of the set points at registered image i: whoever moves entries binds them again.
extern tsREGRESSION_AREA_SENSOR_TAT_SET TatAreaSet;
extern PerRegisteredImage<TatAreaState> TatAreaStates;

extern TuningBackup TatBackup;

// Each gives the element; or null, and records an error, when an index is out of range.
tsREGRESSION_INFO* GUIData_GetRegisteredImageInfo(size_t index);
tsREGRESSION_IMAGE* GUIData_GetTuningImage(size_t tool, size_t index);
tsREGRESSION_INFO* GUIData_GetTuningImageInfo(size_t tool, size_t index);
tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE* GUIData_GetTuningAreaInfo(size_t tool, size_t index);
PerRegisteredImage<tsREGRESSION_RESULT>* GUIData_GetTuningResults(size_t tool);
