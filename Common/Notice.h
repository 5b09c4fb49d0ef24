// Everything asynchronous is reported by a window message to the front end's main window. The front end hands each one
// back through qtxOnMessage, so the library also uses notices to move its own work on to the GUI thread.

#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "Common/Records/Constants.h"

// The values are the message numbers, which the front end knows. Brackets give (wParam, lParam); a parameter that is
// not mentioned is 0. "Own" marks a notice that only the library itself acts on.
enum class Notice : uint32_t {
  // The link and the connection steps.
  LinkLost = USER_MESSAGE_ID_FIRST + 0,  // An established connection has ended.
  Redraw = USER_MESSAGE_ID_FIRST + 2,    // (1 while the sensor waits for a trigger) The picture must be drawn again.
  ConnectFailed = USER_MESSAGE_ID_FIRST + 3,    // (ConnectFailure, error code or 0)
  ConnectStepDone = USER_MESSAGE_ID_FIRST + 4,  // Own. (sensor mode, ConnectSource)
  Connected = USER_MESSAGE_ID_FIRST + 5,        // (interface index of the operation state, AddressWarning)
  AutoConnectLinkOpened = USER_MESSAGE_ID_FIRST + 6,
  AutoConnectCancelled = USER_MESSAGE_ID_FIRST + 7,
  ConnectStepFailed =
      USER_MESSAGE_ID_FIRST + 21,  // Own. (reason, plus 0x8000 while the link is still to be closed; error code)
  StopCompleted =
      USER_MESSAGE_ID_FIRST + 136,  // The link has closed after a stop request: the library may be unloaded.
  AutoConnectNeedsConfirmation = USER_MESSAGE_ID_FIRST + 149,  // (1 when the sensor found uses PROFINET)

  // Looking for sensors and giving them an address.
  TargetAnswered = USER_MESSAGE_ID_FIRST + 8,
  TargetDidNotAnswer = USER_MESSAGE_ID_FIRST + 9,  // (error code)
  NetworkCheckDone = USER_MESSAGE_ID_FIRST + 10,   // (NetworkVerdict, NetworkReason)
  NetworkCheckFailed = USER_MESSAGE_ID_FIRST + 11,
  SearchDone = USER_MESSAGE_ID_FIRST + 12,
  SearchFailed = USER_MESSAGE_ID_FIRST + 13,
  BootpSettingDone = USER_MESSAGE_ID_FIRST + 14,
  BootpSettingFailed = USER_MESSAGE_ID_FIRST + 15,

  // Adjustments.
  WhiteBalanceDone = USER_MESSAGE_ID_FIRST + 22,
  WhiteBalanceFailed = USER_MESSAGE_ID_FIRST + 23,      // (error code)
  AutoBrightnessFailed = USER_MESSAGE_ID_FIRST + 24,    // (error code)
  AutoBrightnessProgress = USER_MESSAGE_ID_FIRST + 25,  // (brightness)
  AutoBrightnessDone = USER_MESSAGE_ID_FIRST + 26,      // (brightness)
  AutoFocusFailed = USER_MESSAGE_ID_FIRST + 27,         // (error code)
  AutoFocusProgress = USER_MESSAGE_ID_FIRST + 28,       // (focus position)
  AutoFocusDone = USER_MESSAGE_ID_FIRST + 29,           // (focus position)
  MoveFocusDone = USER_MESSAGE_ID_FIRST + 32,
  MoveFocusFailed = USER_MESSAGE_ID_FIRST + 33,
  InitializeCameraDone = USER_MESSAGE_ID_FIRST + 59,
  InitializeCameraFailed = USER_MESSAGE_ID_FIRST + 60,
  InitializeCameraProgress = USER_MESSAGE_ID_FIRST + 61,  // (percent)

  // Monitoring.
  MonitorTick = USER_MESSAGE_ID_FIRST + 34,        // Own. The next monitoring cycle is due.
  BankSettingsStale = USER_MESSAGE_ID_FIRST + 78,  // The settings kept changing while they were being read back.
  BankSettingsNoLongerStale = USER_MESSAGE_ID_FIRST + 79,
  SettingsReloaded = USER_MESSAGE_ID_FIRST + 80,   // The bank or system settings were read from the sensor again.
  UpdateStatusPoll = USER_MESSAGE_ID_FIRST + 122,  // Own. Stands in for MonitorTick while the sensor is in update mode.
  TriggerError = USER_MESSAGE_ID_FIRST + 133,      // The sensor reports a trigger error, and the bank asks to be told.

  // Fetching the picture log.
  PictureLogDone =
      USER_MESSAGE_ID_FIRST + 35,  // (history entry of the last image, 1 when the sensor had no such image)
  PictureLogProgress = USER_MESSAGE_ID_FIRST + 36,  // (history entry, 1 when the sensor had no such image)
  PictureLogFailed = USER_MESSAGE_ID_FIRST + 37,
  PictureLogCancelled = USER_MESSAGE_ID_FIRST + 38,

  // Backing up and restoring the sensor's memory.
  BackupDone = USER_MESSAGE_ID_FIRST + 50,
  BackupFailed = USER_MESSAGE_ID_FIRST + 51,
  BackupProgress = USER_MESSAGE_ID_FIRST + 52,  // (BackupItem, count)
  BackupCancelled = USER_MESSAGE_ID_FIRST + 53,
  BackupStep = USER_MESSAGE_ID_FIRST + 54,  // Own.
  RestoreDone = USER_MESSAGE_ID_FIRST + 55,
  RestoreProgress = USER_MESSAGE_ID_FIRST + 56,  // (RestoreItem, count)
  RestoreFailed = USER_MESSAGE_ID_FIRST + 57,    // (FileResult)
  RestoreStep = USER_MESSAGE_ID_FIRST + 58,      // Own.

  // Banks.
  ConfirmBankDone = USER_MESSAGE_ID_FIRST + 62,
  ConfirmBankFailed = USER_MESSAGE_ID_FIRST + 63,  // (error code)
  CopyBankDone = USER_MESSAGE_ID_FIRST + 64,
  CopyBankFailed = USER_MESSAGE_ID_FIRST + 65,  // (error code)
  DeleteBankDone = USER_MESSAGE_ID_FIRST + 66,
  DeleteBankFailed = USER_MESSAGE_ID_FIRST + 67,  // (error code or 0)
  RenameBankDone = USER_MESSAGE_ID_FIRST + 68,
  RenameBankFailed = USER_MESSAGE_ID_FIRST + 69,  // (error code)
  CopyZuaBankDone = USER_MESSAGE_ID_FIRST + 81,
  CopyZuaBankProgress = USER_MESSAGE_ID_FIRST + 82,  // (the step that has ended)
  CopyZuaBankFailed = USER_MESSAGE_ID_FIRST + 83,
  CopyZuaBankStep = USER_MESSAGE_ID_FIRST + 84,  // Own.
  RecoverBankDone = USER_MESSAGE_ID_FIRST + 134,
  RecoverBankFailed = USER_MESSAGE_ID_FIRST + 135,  // (error code)

  // Selection and editing.
  ActiveVsaChanged = USER_MESSAGE_ID_FIRST + 70,            // (old tool, new tool)
  PictureLogActiveVsaChanged = USER_MESSAGE_ID_FIRST + 71,  // (old tool, new tool)
  RegressionActiveVsaChanged = USER_MESSAGE_ID_FIRST + 72,  // (old tool, new tool)
  TempBankActiveVsaChanged = USER_MESSAGE_ID_FIRST + 73,    // (old tool, new tool)
  ActiveHandleChanged = USER_MESSAGE_ID_FIRST + 75,         // (handle id or 0, angle in 0.1 degree)
  VsaFollowedPictureSize = USER_MESSAGE_ID_FIRST + 76,  // Changing the picture-size area has changed tool settings too.

  // Auto tuning.
  TuningStepDone = USER_MESSAGE_ID_FIRST + 85,  // (1 when tuned, TuningOutcome)
  TuningStepFailed = USER_MESSAGE_ID_FIRST + 86,
  TuningStepCancelled = USER_MESSAGE_ID_FIRST + 87,
  TuningStepProgress = USER_MESSAGE_ID_FIRST + 88,  // (percent)
  TuningAllDone = USER_MESSAGE_ID_FIRST + 89,       // (1 when a setting was found, TuningOutcome)
  TuningAllFailed = USER_MESSAGE_ID_FIRST + 90,
  TuningAllProgress = USER_MESSAGE_ID_FIRST + 91,  // (image index, percent)
  TuningAllCancelled = USER_MESSAGE_ID_FIRST + 92,
  FinishTuningDone = USER_MESSAGE_ID_FIRST + 95,
  FinishTuningFailed = USER_MESSAGE_ID_FIRST + 96,   // (error code, or 0 for an invalid active tool)
  TuningPreCheckDone = USER_MESSAGE_ID_FIRST + 120,  // (1 when the tool gave a result on the image)
  TuningPreCheckFailed = USER_MESSAGE_ID_FIRST + 121,

  // Registered-image (.zum) and tuning (.zut) files.
  ZumReadDone = USER_MESSAGE_ID_FIRST + 97,  // (1)
  ZumReadFailed = USER_MESSAGE_ID_FIRST + 98,
  ZumReadProgress = USER_MESSAGE_ID_FIRST + 99,  // (images read, images in all)
  ZumReadCancelled = USER_MESSAGE_ID_FIRST + 100,
  ZutReadDone = USER_MESSAGE_ID_FIRST + 137,
  ZutReadFailed = USER_MESSAGE_ID_FIRST + 138,
  ZutReadProgress = USER_MESSAGE_ID_FIRST + 139,  // (images read)
  ZutReadCancelled = USER_MESSAGE_ID_FIRST + 140,
  ZutWriteDone = USER_MESSAGE_ID_FIRST + 141,
  ZutWriteFailed = USER_MESSAGE_ID_FIRST + 142,
  ZutWriteProgress = USER_MESSAGE_ID_FIRST + 143,  // (images written)

  // Regression runs and the simulator log.
  ImageProcessingDone = USER_MESSAGE_ID_FIRST + 101,
  ImageProcessingFailed = USER_MESSAGE_ID_FIRST + 102,  // (error code)
  SimulatorLogChanged = USER_MESSAGE_ID_FIRST + 144,    // (1 its entries | 2 its active tool)
  RegressionAllDone = USER_MESSAGE_ID_FIRST + 145,
  RegressionAllFailed = USER_MESSAGE_ID_FIRST + 146,
  RegressionAllProgress = USER_MESSAGE_ID_FIRST + 147,  // (entries processed)
  RegressionAllCancelled = USER_MESSAGE_ID_FIRST + 148,

  // From the worker threads and from the commands, all to the library itself.
  CommandStep = USER_MESSAGE_ID_FIRST + 103,  // (step or 0) Moves a connection, FTP test or file command on.
  TcpOpened = USER_MESSAGE_ID_FIRST + 104,
  TcpOpenFailed = USER_MESSAGE_ID_FIRST + 105,  // (error code)
  TcpClosed = USER_MESSAGE_ID_FIRST + 108,      // (error code)
  ReplyArrived = USER_MESSAGE_ID_FIRST + 109,  // (sequence number, command code) An asynchronous request has completed.
  PingEnded = USER_MESSAGE_ID_FIRST + 110,     // (error code)
  UdpSearchEnded = USER_MESSAGE_ID_FIRST + 111,      // (error code, sensors found)
  BootpListenEnded = USER_MESSAGE_ID_FIRST + 112,    // (error code, sensors heard)
  UdpSetAddressEnded = USER_MESSAGE_ID_FIRST + 113,  // (the sensor's status or an error code)
  BootpAssignEnded = USER_MESSAGE_ID_FIRST + 114,    // (error code)
  RegisterError =
      USER_MESSAGE_ID_FIRST + 117,  // (error code, command code or 0) Asks the controller to queue the code.

  // Firmware update.
  UpdateCheckModeStep = USER_MESSAGE_ID_FIRST + 123,     // Own.
  UpdateSendBlockStep = USER_MESSAGE_ID_FIRST + 124,     // Own.
  UpdateAwaitWriteStep = USER_MESSAGE_ID_FIRST + 125,    // Own.
  ToUpdateModeStep = USER_MESSAGE_ID_FIRST + 126,        // Own.
  UpdateAwaitRestartStep = USER_MESSAGE_ID_FIRST + 127,  // Own.
  ToUpdateModeProgress = USER_MESSAGE_ID_FIRST + 128,    // (percent)
  ToUpdateModeDone = USER_MESSAGE_ID_FIRST + 129,
  UpdateProgress = USER_MESSAGE_ID_FIRST + 130,  // (percent)
  UpdateDone = USER_MESSAGE_ID_FIRST + 131,
  UpdateFailed = USER_MESSAGE_ID_FIRST + 132,  // (error code)

  // FTP output.
  FtpTestDone = USER_MESSAGE_ID_FIRST + 150,    // (1 when the test passed)
  FtpTestFailed = USER_MESSAGE_ID_FIRST + 151,  // The test could not be carried out.
  FtpTransferDone = USER_MESSAGE_ID_FIRST + 152,
  FtpTransferFailed = USER_MESSAGE_ID_FIRST + 153,
  FtpTransferProgress = USER_MESSAGE_ID_FIRST + 154,  // (images still to send)
  FtpTransferCancelled = USER_MESSAGE_ID_FIRST + 155,
};

// A notice's wParam or lParam: any integer, truth value or enumerator, cut to the 32 bits that a message carries.
class NoticeParameter {
 public:
  template <typename T>
  requires std::integral<T> || std::is_enum_v<T>
  constexpr NoticeParameter(T value) : bits_(static_cast<uint32_t>(value)) {}

  constexpr uint32_t bits() const { return bits_; }

 private:
  uint32_t bits_;
};

// Queues the notice for the main window and returns at once. Any thread may call it. The notice is owed until it is
// handed back, and a window named later gets it too, even if there was none when it was posted. Of more than a
// thousand owed, the oldest progress and view reports are no longer kept for a later window: each still comes once
// from the window that it waits in.
void PostToMainWindow(Notice notice, NoticeParameter wparam = 0, NoticeParameter lparam = 0);

// Posts every owed notice to the main window again, for a window that is made anew has lost what waited in the old one.
void PostOwedNoticesAgain();

// Marks a notice that is handed back as no longer owed. False for every copy of it but the first, however many windows
// held one and however many notices are owed: only the first may be acted on.
bool TakeBackNotice(Notice notice, NoticeParameter wparam, NoticeParameter lparam);

// True once after notices have been lost: some that were not kept for want of room waited in windows that are gone,
// or there was no window to post them to. For the GUI thread, which queues the reason.
bool TakeNoticeLoss();
