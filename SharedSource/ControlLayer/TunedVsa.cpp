#include "SharedSource/ControlLayer/TunedVsa.h"

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/TuningBuffers.h"
#include "SharedSource/DataIO/Draw/AreaAlgoWrapperTuning.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/TuningStores.h"

uint8_t TunedVsa() { return GUIData_ViewState.regression_active_vsa; }

uint8_t TypeOfVsa(uint8_t tool) { return IsVsaSlot(tool) ? TypeOf(CurrentVsa(tool)) : VsaType::None; }

tsSHAPE_AUTOTUNING_CONFIG ShapeConfigOf(const tsBANK_SETTING_VSA& tool) {
  const tsSHAPESENSOROPERATIONSETTING& operation = tool.sOperationSetting.sShape;
  return {.bySearchPrecision = tool.sRegisterSetting.sShape.bySearchPrecision,
          .wScore = operation.wScore,
          .nStartAngle = operation.nStartAngle,
          .nEndAngle = operation.nEndAngle};
}

teERROR_CODE SendWholeVsa(uint8_t tool) { return Sensor().SetVsaSetting(tool, VsaPart::Whole); }

void TakeTuningBackup(uint8_t tool) {
  Clear(TatBackup);
  if (RecordError(!IsVsaSlot(tool))) return;
  TatBackup.taken = true;
  TatBackup.tool = tool;
  Copy(TatBackup.vsa, CurrentVsa(tool));
  Copy(TatBackup.area_set, TatAreaSet);
  Copy(TatBackup.results, CommData_RegisteredResults);
}

bool HasTuningBackup(uint8_t tool) { return TatBackup.taken && TatBackup.tool == tool; }

teERROR_CODE RestoreTuningBackup() {
  const uint8_t tool = TatBackup.tool;
  Copy(CommData_RegisteredResults, TatBackup.results);
  Copy(CurrentVsa(tool), TatBackup.vsa);
  Copy(TatAreaSet, TatBackup.area_set);
  BindTuningImages();
  if (IsAreaVsa(TypeOfVsa(tool))) {
    const AreaContext context = *AreaAlgoWrapper_GetAreaContext(tool);
    AreaAlgoWrapper_SetHsvRange(context, true);
    AreaAlgoWrapper_PrepareTuning(context);
  }
  return SendWholeVsa(tool);
}
