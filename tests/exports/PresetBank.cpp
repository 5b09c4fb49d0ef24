// Linked with the library's own objects, this gives a C# test a running bank without a sensor.

#include <cstring>

#include "SharedSource/DataIO/Model/CommData.h"

namespace {

[[gnu::constructor]] void AddShapeTool() {
  tsBANK_SETTING_VSA& vsa = CommData_CurrentBank.asBankSettingVsa[3];
  std::strcpy(vsa.acSensorName, "Cap");
  vsa.sRegisterSetting.bySensorType = VsaType::Shape;
  vsa.sRegisterSetting.sShape.sTemplateVector.sRectangle = {{805, 605}, 400, 200};
  vsa.sOperationSetting.sShape = {.wScore = 70, .nStartAngle = -100, .nEndAngle = 100};
}

}  // namespace
