/*
 * Plays the part of a sensor in memory. Requests packed by the embedded CommLib_Camera return to
 * this object through Exchange or PostReplacing, which look up a command object and run it on
 * config_ and algorithms_. Operations that need no command are answered directly, from data_ or
 * with fixed values. Constructor and destructor both reset the shared communication queues and the
 * connected flag, so an old simulator must be destroyed before the next is created, or its
 * destructor would mark the new link as disconnected.
 */
#include "SharedSource/CommLibImpl/CommLib_Simulator.h"

#include <new>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/SensorFacts.h"
#include "Simulator/Command/Commands.h"

namespace {

// A mono camera may have any focus distance kind up to Last, a colour one only Standard, and other
// sensor kinds are refused. An auto focus value of 2 fails before the kind is looked at.
bool CanSimulate(const tsCAMERA_SPEC& camera) {
  if (camera.sAutoFocus.byAutoFocus > 1) return false;
  switch (camera.byCmosSensorKind) {
    case CameraKind::Mono: return camera.byFocusDistanceKind <= FocusDistanceKind::Last;
    case CameraKind::Color: return camera.byFocusDistanceKind == FocusDistanceKind::Standard;
    default: return false;
  }
}

// The queues are set up before the flag changes, so the flag never announces a new state while the
// queues are still those of the old one.
void ResetLink(bool connected) {
  TcpCommTask_InitQueues();
  TcpCommTask_SetSimulatorConnected(connected);
}

}  // namespace

std::unique_ptr<CommLib_Base> CommLib_CreateSimulator(const tsVISIONSENSOR_VERSION& model, teERROR_CODE& result) {
  // The model record comes from a backup file, so it is the file that is reported.
  if (!CanSimulate(model.sProof.sCameraSpec)) {
    result = teERROR_CODE::FilePartMissing;
    return nullptr;
  }
  // The nothrow form yields null when the block cannot be allocated, which the next line turns
  // into an error code; std::make_unique would throw instead.
  std::unique_ptr<CommLib_Base> simulator(new (std::nothrow) CommLib_Simulator(model));
  result = simulator ? teERROR_CODE::None : teERROR_CODE::SimulatorNotCreated;
  return simulator;
}

// algorithms_ is built from config_, which works only because config_ is declared first in the
// class. The link is reported as connected after all members exist.
CommLib_Simulator::CommLib_Simulator(const tsVISIONSENSOR_VERSION& model)
    : config_(model), algorithms_(config_.GetCameraKind()) {
  ResetLink(true);
}

CommLib_Simulator::~CommLib_Simulator() { ResetLink(false); }

tsSYNC_RESULT CommLib_Simulator::Exchange(const tsCOMMAND_REQUEST& request) {
  const CommandBase* command = FindSimulatorCommand(request.command);
  if (!command) return {teERROR_CODE::InvalidReply};
  return command->Execute(request, config_, algorithms_);
}

// The command is run within this call, so no earlier request is waiting to be replaced. An unknown
// command is refused before anything runs.
teERROR_CODE CommLib_Simulator::PostReplacing(const tsCOMMAND_REQUEST& request) {
  const CommandBase* command = FindSimulatorCommand(request.command);
  if (!command) return teERROR_CODE::InvalidReply;
  return command->ExecuteAndNotify(request, config_, algorithms_);
}

teERROR_CODE CommLib_Simulator::GetSensorMode(uint8_t /*selector*/, uint8_t& mode) {
  mode = SensorMode::Setting;
  return teERROR_CODE::None;
}

// Success here does not mean that the requested errors were cleared: the request is ignored and
// `cleared` comes back empty.
teERROR_CODE CommLib_Simulator::ClearCameraError(const SensorErrorBits& /*errors*/, SensorErrorBits& cleared) {
  Clear(cleared);
  return teERROR_CODE::None;
}

teERROR_CODE CommLib_Simulator::GetSystemLogNew() {
  Clear(CommData_SystemLogNew);
  return teERROR_CODE::None;
}

teERROR_CODE CommLib_Simulator::GetPacketLog(uint16_t& entries) {
  entries = 0;
  Clear(CommData_PacketLog);
  return teERROR_CODE::None;
}

// The check relies on the order of ConfirmMode: everything up to Store passes. On refusal,
// progress is left untouched.
teERROR_CODE CommLib_Simulator::GetConfirmBankSettingProgress(uint8_t& progress, ConfirmMode mode) {
  if (mode > ConfirmMode::Store) return teERROR_CODE::InvalidCommandArgument;
  progress = kProgressDone;
  return teERROR_CODE::None;
}

teERROR_CODE CommLib_Simulator::GetRegressionProgress(uint8_t& progress) {
  progress = kProgressDone;
  return teERROR_CODE::None;
}

teERROR_CODE CommLib_Simulator::StartConfirmSystemSetting(ConfirmMode mode) {
  return mode == ConfirmMode::Store ? teERROR_CODE::None : teERROR_CODE::InvalidCommandArgument;
}

teERROR_CODE CommLib_Simulator::GetConfirmSystemSettingProgress(uint8_t& progress, ConfirmMode mode) {
  if (mode != ConfirmMode::Store) return teERROR_CODE::InvalidCommandArgument;
  progress = kProgressDone;
  return teERROR_CODE::None;
}

// The count is written even when it is refused. With a capacity of 100, a count of 100 passes and
// 101 gives InvalidReply.
teERROR_CODE CommLib_Simulator::GetPictureLogCount(uint16_t& count) {
  count = data_.GetLogCount();
  return count <= PictureLogCapacity() ? teERROR_CODE::None : teERROR_CODE::InvalidReply;
}

teERROR_CODE CommLib_Simulator::GetPictureLogImage(Timing timing, uint16_t log_number, int entry) {
  tuLOGGED_IMAGE* target = CommData_GetHistoryImage(entry);
  // The log is asked only when the target exists, so the single null test below covers both a bad
  // entry and a bad log number.
  const tuLOGGED_IMAGE* source = target ? data_.GetLogEntry(log_number) : nullptr;
  if (!source) return teERROR_CODE::InvalidCommandArgument;

  Copy(*target, *source);
  if (timing == Timing::Async) {
    // The image has already been copied, so only a completion is posted. Words 0 and 1 together
    // form Dword(0), which lets the completion carry both the log number and the entry.
    const tsCOMMAND_REQUEST request = {teCOMMAND_CODE::GetPictureLogImage,
                                       CommandParameters().SetWord(0, log_number).SetWord(1, entry)};
    return PostCompletion(request, request.parameters.Dword(0));
  }
  // No completion follows a synchronous call, so the change is announced here.
  DataChangeObserver_SetHistoryImageChanged(entry);
  return teERROR_CODE::None;
}

teERROR_CODE CommLib_Simulator::CancelPictureLogImage(uint16_t& /*count*/) { return teERROR_CODE::None; }

teERROR_CODE CommLib_Simulator::ClearPictureLog() {
  data_.ClearLog();
  return teERROR_CODE::None;
}

// The log keeps what the model record says, as the sensor would: a log that held more would be refused by the count
// check of every later reader, and could not be backed up.
teERROR_CODE CommLib_Simulator::LoadPictureLogImage(uint32_t log_slot, int entry, uint32_t /*total*/) {
  const tuLOGGED_IMAGE* image = CommData_GetHistoryImage(entry);
  if (RecordError(!image)) return teERROR_CODE::InvalidCommandArgument;
  // The capacity is tested first, so a slot beyond it never reaches data_. With a capacity of 100,
  // slots 0 to 99 are tried.
  const bool stored = log_slot < PictureLogCapacity() && data_.SetLogEntry(log_slot, *image);
  return stored ? teERROR_CODE::None : teERROR_CODE::InvalidReply;
}

teERROR_CODE CommLib_Simulator::GetNetworkSetting(uint8_t /*selector*/) {
  CommData_NetworkSetting = data_.GetNetworkSetting();
  return teERROR_CODE::None;
}

teERROR_CODE CommLib_Simulator::SetNetworkSetting() {
  data_.SetNetworkSetting(CommData_NetworkSetting);
  return teERROR_CODE::None;
}

teERROR_CODE CommLib_Simulator::ApplySimulatorConfig(const BankChangeCounters& counters) {
  config_.SetBankSummaryTail(counters);
  return teERROR_CODE::None;
}

teERROR_CODE CommLib_Simulator::RunRegression(int image, const tsREGRESSION_IMAGE* image_buffer,
                                              tsREGRESSION_RESULT* result_buffer) {
  // Timing::Sync makes the request finish before the result is read. If it fails, result_buffer is
  // not touched.
  if (const teERROR_CODE code = ReqRegression(Timing::Sync, image, image_buffer); Failed(code)) return code;
  return GetRegressionResult(image, result_buffer);
}
