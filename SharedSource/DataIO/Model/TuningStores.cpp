/*
 * Holds the tuning data in zeroed globals and hands out pointers into them through getters that
 * check the index. A pointer leads to the store itself, not to a copy, so writing through it
 * changes what other callers see.
 */
#include "SharedSource/DataIO/Model/TuningStores.h"

#include <source_location>

#include "SharedSource/DataIO/Model/CheckedElement.h"

PerRegisteredImage<tsREGRESSION_INFO> GUIData_RegisteredImageInfo;
PerVsaAndImage<tsREGRESSION_IMAGE> GUIData_TuningImages;
PerVsaAndImage<tsREGRESSION_INFO> GUIData_TuningImageInfo;
PerVsaAndImage<tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE> GUIData_TuningAreaInfo;
PerVsaAndImage<tsREGRESSION_RESULT> GUIData_TuningResults;
tsREGRESSION_IMAGE GUIData_RegressionImage;
tsREGRESSION_RESULT GUIData_RegressionResult;
tsREGRESSION_INFO GUIData_RegressionInfo;
PerRegisteredImage<tsSHAPE_AUTOTUNING_TABLE> TatShapeTables;
tsSHAPE_AUTOTUNING_CONFIG ShapeTuningTarget;
tsREGRESSION_AREA_SENSOR_TAT_SET TatAreaSet;
PerRegisteredImage<TatAreaState> TatAreaStates;
TuningBackup TatBackup;

namespace {

template <typename Element>
Element* CheckedImageOfVsa(PerVsaAndImage<Element>& store, size_t tool, size_t index,
                           std::source_location where = std::source_location::current()) {
  // The tool is checked first, and a bad one ends the lookup before the image index is used. Both
  // checks get `where`, which defaults to the line of the getter that called, so an error points
  // there and not at this helper.
  auto* images = CheckedElement(store, tool, where);
  return images ? CheckedElement(*images, index, where) : nullptr;
}

}  // namespace

tsREGRESSION_INFO* GUIData_GetRegisteredImageInfo(size_t index) {
  return CheckedElement(GUIData_RegisteredImageInfo, index);
}

tsREGRESSION_IMAGE* GUIData_GetTuningImage(size_t tool, size_t index) {
  return CheckedImageOfVsa(GUIData_TuningImages, tool, index);
}

tsREGRESSION_INFO* GUIData_GetTuningImageInfo(size_t tool, size_t index) {
  return CheckedImageOfVsa(GUIData_TuningImageInfo, tool, index);
}

tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE* GUIData_GetTuningAreaInfo(size_t tool, size_t index) {
  return CheckedImageOfVsa(GUIData_TuningAreaInfo, tool, index);
}

// Checks the tool only. The caller gets that tool's whole list and has to keep its own image index
// in range.
PerRegisteredImage<tsREGRESSION_RESULT>* GUIData_GetTuningResults(size_t tool) {
  return CheckedElement(GUIData_TuningResults, tool);
}
