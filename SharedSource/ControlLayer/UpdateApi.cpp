/*
 * Restarts the sensor and takes the front end through a firmware update. Opening a file leaves it
 * with the update library, so the check has to come before the transfer. The two long steps hand a
 * command processer to the controller and do not wait for its end; progress and outcome arrive as
 * notices. The file check and the status query return Ok even when they find a problem, and the
 * finding itself is in `code`.
 */
#include "SharedSource/ControlLayer/UpdateApi.h"

#include <chrono>

#include "Common/StringUtility.h"
#include "Platform/Clock.h"
#include "SharedSource/ControlLayer/Commands/UpdateProcessers.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/LibraryIF/UpdateLibIF.h"

namespace {

// Long enough for the sensor to have gone down, so that a new connection does not reach it before it restarts.
constexpr std::chrono::milliseconds kRebootWait{3000};

}  // namespace

Result qtxRebootSensor() {
  if (const auto refusal = RequireFeature(VersionGate::RebootSensor)) return *refusal;
  if (const auto refusal = RequireState(StateSet::Setting)) return *refusal;
  // A restart command that fails returns here, with the connection still open and without the
  // wait.
  if (const Result result = Report(Sensor().RebootSensor()); Failed(result)) return result;
  Controller().CloseConnection();
  platform::GetClock().Sleep(kRebootWait);
  return Result::Ok;
}

Result qtxSensorPrepareUpdate(const char16_t* path, char16_t* version, uint32_t* supported, uint32_t* code) {
  if (RecordError(!path || !version || !supported || !code)) return Result::InvalidArgument;
  tsUPDATE_FILE_SUMMARY summary;
  const teERROR_CODE verdict = UpdateLibIF_OpenUpdateFile(path, summary);
  *code = static_cast<uint32_t>(verdict);
  *supported = true;
  // A missing file is tested first and so never reaches the error manager, while other verdicts go
  // through Push. Either failure leaves `version` unwritten and `supported` true.
  if (verdict == teERROR_CODE::FileNotFound || !ErrorManager::Push(verdict)) return Result::Ok;

  StringUtility_CopyN({version, MAX_VERSION_STR_LENGTH + 1}, TextOf(summary.versions[summary.main_entry]));
  *supported = SelectImplBySensorId(summary.setting_version) != nullptr;
  return Result::Ok;
}

Result qtxSensorCheckUpdateStatus(uint32_t* in_update_mode, uint32_t* code) {
  if (RecordError(!in_update_mode || !code)) return Result::InvalidArgument;
  bool answer = false;
  const teERROR_CODE status = Controller().CheckUpdateStatus(answer);
  *code = static_cast<uint32_t>(status);
  if (Succeeded(status)) *in_update_mode = answer;
  return Result::Ok;
}

Result qtxSensorToUpdateMode() {
  if (const auto refusal = RequireNoCommand()) return *refusal;
  if (const auto refusal = RequireConnected()) return *refusal;
  if (Sensor().IsSimulator()) return Result::NotAllowed;
  return Controller().StartAsyncProcess(Controller().Command<ToUpdateSensorModeProcesser>());
}

Result qtxSensorUpdate() {
  if (Sensor().IsSimulator()) return Result::NotAllowed;
  return Controller().StartAsyncProcess(Controller().Command<UpdateSensorProcesser>());
}

Result qtxCameraFirmwareUpdate(uint32_t) { return Result::Ok; }
