/*
 * Brings the library up, asks whether it can be unloaded, and passes window notices on to the
 * controller. Initialisation sets up the log, the buffers and the view state before the controller
 * itself, and a repeated call returns before it can reset any of them. After that, qtxOnMessage
 * drives the controller with the notices handed back by the current window.
 */
#include "SharedSource/ControlLayer/LibraryApi.h"

#include <string_view>

#include "Common/Bytes.h"
#include "Common/StringUtility.h"
#include "Platform/MainWindow.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/ErrorManager.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/LiveSettings.h"
#include "SharedSource/ControlLayer/ShortCyclicTimer.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/EditStores.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/ImageData.h"
#include "SharedSource/LibraryIF/StoreDataLibIF.h"
#include "SharedSource/LibraryIF/SysLog.h"
#include "SharedSource/LibraryIF/UpdateLibIF.h"

namespace {

constexpr std::string_view kMonitorVersion = "R0.00.02";
constexpr uint16_t kFirstFrameWidth = 640;
constexpr uint16_t kFirstFrameHeight = 480;

// The front end hears of notices that it will never get from the error queue, as of replies that the link could not
// keep.
void QueueNoticeLoss() {
  if (TakeNoticeLoss()) ErrorManager::Push(teERROR_CODE::CompletionListFull);
}

}  // namespace

Result qtxInitializeCorvane() {
  if (Controller().IsInitialized()) return Result::Ok;

  // Both callbacks are in place before the log starts. The lambda asks the controller anew at each
  // call, so no state is captured here.
  SysLog_SetFiller([] { return Controller().GetSysLogState(); });
  CommLibIF_SetTakenObserver(LiveSettings_OnTaken);
  SysLog_Initialize();

  Clear(CommData_MonitorVersion);
  // The copy stops at the size of the field and writes no terminator.
  kMonitorVersion.copy(CommData_MonitorVersion.acMonitorVersion, sizeof CommData_MonitorVersion.acMonitorVersion);
  ImageData_PrepareRgbBuffer(kFirstFrameWidth, kFirstFrameHeight);
  StoreDataLibIF_InitSystemInfo();
  UpdateLibIF_SetupReleaseLog();
  StoreDataLibIF_InitConnectInfo();
  ShortCyclicTimer::Start();
  GUIData_ResetViewState();
  EraserRing_Reset();
  GUIData_EraserHoverBox = {};
  GUIData_AnimationState = kNoAnimation;
  DataChangeObserver_ClearAll();
  Controller().Initialize();
  return Result::Ok;
}

Result qtxInitializeCorvaneForPCApp() {
  TcpCommTask_Start();
  return Result::Ok;
}

Result qtxStopCorvane(uint32_t* pending) {
  if (RecordError(!pending)) return Result::InvalidArgument;
  *pending = Controller().IsLinkOpen();
  // With the link closed no stop is requested, and the caller reads 0.
  if (*pending) Controller().RequestStop();
  return Result::Ok;
}

Result qtxSetMainWindowHandle(void* window) {
  platform::MainWindow& main_window = platform::GetMainWindow();
  // Compared before the new handle is stored, as afterwards the two would be equal. A null window
  // is stored too, but counts as no change.
  const bool changed = window && window != main_window.Handle();
  main_window.SetHandle(window);
  if (!changed) return Result::Ok;
  PostOwedNoticesAgain();
  // Posting again may give up old notices, so the loss is looked at after it.
  QueueNoticeLoss();
  Controller().OnMainWindowChanged();
  return Result::Ok;
}

Result qtxClearMainWindowHandle() { return qtxSetMainWindowHandle(nullptr); }

int32_t qtxOnMessage(uint32_t message, uint32_t wparam, int32_t lparam) {
  QueueNoticeLoss();
  const auto notice = static_cast<Notice>(message);
  // A copy that is no longer owed ends here, so the controller does not take the same step twice.
  if (!TakeBackNotice(notice, wparam, lparam)) return NOTICE_ALREADY_HANDED_BACK;
  return Controller().OnMessage({notice, wparam, lparam});
}

Result qtxSetApplicationRevision(const char16_t* revision) {
  if (RecordError(!revision)) return Result::InvalidArgument;
  // Clearing first keeps the tail of a longer, earlier revision from surviving.
  Clear(ApplicationRevision);
  StringUtility_WideToMultiByte(revision, ApplicationRevision);
  return Result::Ok;
}

Result qtxGetGUIVersion(uint16_t* version) {
  if (RecordError(!version)) return Result::InvalidArgument;
  // On a refusal the caller's cell stays untouched.
  if (const auto refusal = RequireConnected()) return *refusal;
  *version = VersionInfo_GetGUIVersion();
  return Result::Ok;
}
