// The qtx functions. List their headers with %export_header below. Everything there must be a function that returns a
// 32-bit value.

%{
#include "SharedSource/ControlLayer/Guards.h"
%}

// The instance check: before qtxInitializeCorvane, a control function records an error and does nothing.
%exception {
  try {
    if (const Refusal refusal = RequireInitialized()) return static_cast<int>(*refusal);
    $action
  } catch (const std::bad_alloc&) {
    return static_cast<int>(Result::Refused);
  } catch (...) {
    RecordError(true);
    return static_cast<int>(Result::Refused);
  }
}

// For a function that needs no controller, or that calls RequireInitialized at a later point itself.
%define %without_instance_check(NAME)
%on_exception(NAME, static_cast<int>(Result::Refused))
%enddef

%without_instance_check(qtxInitializeCorvane)
%without_instance_check(qtxInitializeCorvaneForPCApp)
%without_instance_check(qtxStopCorvane)
%without_instance_check(qtxSetMainWindowHandle)
%without_instance_check(qtxClearMainWindowHandle)
%without_instance_check(qtxCancelConnect)
%without_instance_check(qtxOnDrawOverview)
%without_instance_check(qtxSetDistinctionAreaText)
%without_instance_check(qtxGetErrorCount)
%without_instance_check(qtxGetDisconnectedErrorCount)
%without_instance_check(qtxPopError)
%without_instance_check(qtxPopDisconnectedError)
%without_instance_check(qtxPeekError)
%without_instance_check(qtxPeekDisconnectedError)
%without_instance_check(qtxClearError)
%without_instance_check(qtxGetErrorLevel)
%without_instance_check(qtxSetErrorLevelState)
%without_instance_check(qtxClearCameraError)

%export_header("Common/Result.h")
%export_header("SharedSource/ControlLayer/ActiveVsaApi.h")
%export_header("SharedSource/ControlLayer/AdjustApi.h")
%export_header("SharedSource/ControlLayer/BackupApi.h")
%export_header("SharedSource/ControlLayer/BankApi.h")
%export_header("SharedSource/ControlLayer/CaptureApi.h")
%export_header("SharedSource/ControlLayer/ConnectionApi.h")
%export_header("SharedSource/ControlLayer/DrawApi.h")
%export_header("SharedSource/ControlLayer/ErrorApi.h")
%export_header("SharedSource/ControlLayer/FtpApi.h")
%export_header("SharedSource/ControlLayer/LibraryApi.h")
%export_header("SharedSource/ControlLayer/MasterImageApi.h")
%export_header("SharedSource/ControlLayer/NetworkApi.h")
%export_header("SharedSource/ControlLayer/OtherBanksApi.h")
%export_header("SharedSource/ControlLayer/OutputApi.h")
%export_header("SharedSource/ControlLayer/PictureLogApi.h")
%export_header("SharedSource/ControlLayer/RegionEditApi.h")
%export_header("SharedSource/ControlLayer/RegressionImageApi.h")
%export_header("SharedSource/ControlLayer/SimulatorApi.h")
%export_header("SharedSource/ControlLayer/SimulatorLogApi.h")
%export_header("SharedSource/ControlLayer/StateApi.h")
%export_header("SharedSource/ControlLayer/StoredImageApi.h")
%export_header("SharedSource/ControlLayer/SystemApi.h")
%export_header("SharedSource/ControlLayer/TuningApi.h")
%export_header("SharedSource/ControlLayer/TuningFileApi.h")
%export_header("SharedSource/ControlLayer/TuningImageApi.h")
%export_header("SharedSource/ControlLayer/TuningResultApi.h")
%export_header("SharedSource/ControlLayer/UpdateApi.h")
%export_header("SharedSource/ControlLayer/ViewSettingApi.h")
%export_header("SharedSource/ControlLayer/VsaApi.h")
%export_header("SharedSource/ControlLayer/VsaMaskApi.h")

%on_exception(, $null)
