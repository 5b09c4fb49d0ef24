/*
 * Reads the maximised flag from where each kind of tool keeps it, and passes an area tool's range
 * to the editor, giving the same error for a missing context as for a refusal.
 */
#include "SharedSource/ControlLayer/VsaEditing.h"

#include "Common/Records/Values.h"
#include "SharedSource/DataIO/Draw/AreaAlgoWrapper.h"

bool HasMaximizedArea(const tsBANK_SETTING_VSA& tool) {
  const uint8_t type = tool.sRegisterSetting.bySensorType;
  if (IsPatternVsa(type)) return tool.sOperationSetting.sShape.sSearchAreaHeader.byMaximizeRegion != 0;
  return IsAreaVsa(type) && tool.sRegisterSetting.sArea.sTemplateVector.sHeader.byMaximizeRegion != 0;
}

Result ApplyDetectRange(size_t vsa, bool fresh) {
  const auto context = AreaAlgoWrapper_GetAreaContext(vsa);
  return context && AreaAlgoWrapper_SetHsvRange(*context, fresh) ? Result::Ok : Result::NotAllowed;
}
