#include "SharedSource/ControlLayer/TunedVsa.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/TuningBuffers.h"
#include "SharedSource/DataIO/Draw/AreaAlgoWrapperTuning.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/SensorFacts.h"
#include "SharedSource/DataIO/Model/TuningStores.h"

namespace {

// A sensor keeps its banks as they are between connections, a simulator does not.
struct TuningRun {
  char serial_number[MAX_SN_STR_LENGTH];
  tsMAC_ADDRESS mac_address;
  bool simulated;
  uint8_t bank;
};

// At most one for each sensor, since a run on one sensor leaves those of the others as they are.
std::vector<TuningRun> open_runs;

// A simulator can carry the serial number and address of the sensor whose model it plays.
bool IsRunOfConnectedSensor(const TuningRun& run) {
  const tsVISIONSENSOR_PROOF& proof = CommData_SystemInfo.sProof;
  return run.simulated == Sensor().IsSimulator() && SameBytes(run.serial_number, proof.acSerialNo) &&
         SameBytes(run.mac_address, proof.sMacAddress);
}

}  // namespace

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

void OpenTuningRun() {
  CloseTuningRun();
  TuningRun& run = open_runs.emplace_back();
  Copy(run.serial_number, CommData_SystemInfo.sProof.acSerialNo);
  run.mac_address = CommData_SystemInfo.sProof.sMacAddress;
  run.simulated = Sensor().IsSimulator();
  run.bank = RunningBankNumber();
}

void CloseTuningRun() { std::erase_if(open_runs, IsRunOfConnectedSensor); }

void CloseTuningRunOnSimulator() {
  std::erase_if(open_runs, [](const TuningRun& run) { return run.simulated; });
}

// A sensor that is not the run's never had its tools taken out. The run waits for its own sensor meanwhile.
bool IsTuningRunOpen() { return TuningRunBank().has_value(); }

std::optional<uint8_t> TuningRunBank() {
  if (!Controller().state().IsActive()) return std::nullopt;
  const auto run = std::ranges::find_if(open_runs, IsRunOfConnectedSensor);
  return run == open_runs.end() ? std::nullopt : std::optional(run->bank);
}

bool IsTuningRunAway() {
  const std::optional<uint8_t> bank = TuningRunBank();
  return bank && *bank != RunningBankNumber();
}
