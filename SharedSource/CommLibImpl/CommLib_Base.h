// The one interface through which the library talks to a sensor, real or simulated. It belongs to the GUI thread.
//
// An operation sends from, and reads into, the records of CommData.h, and waits for the answer unless its Timing says
// otherwise. It returns None, the sensor's own code, a code of the link, InvalidCommandArgument when nothing was sent,
// or InvalidReply for an answer out of range, which is written all the same. After any other failure outputs stay as
// they were, except those of GetSensorMode, GetSensorModeDetail, GetVisionSensorData, GetSettingChangeInfo and
// GetUpdateState, which are always written.

#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "Common/ErrorDef.h"
#include "Common/Records/Bank.h"
#include "Common/Records/Monitor.h"
#include "Common/Records/Results.h"
#include "SharedSource/DataIO/Link/CommandCodes.h"

// An asynchronous operation returns once it is queued, and ends with a completion and a ReplyArrived notice. A live
// operation has only that form, and of a burst of values only the latest may be sent.
enum class Timing { Sync, Async };

// Laid out like adwErrorBits of the sensor's state.
using SensorErrorBits = std::array<uint32_t, 4>;

using BankChangeCounters = std::array<uint32_t, BANK_MAX_NUM>;

// An operation that an implementation does not override records an error and returns None.
class CommLib_Base {
 public:
  virtual ~CommLib_Base() = default;

  virtual teERROR_CODE SendTrigger();

  // Into CommData_OutlineInfo: the outlines of all tools, or of one.
  virtual teERROR_CODE GetOutlineInfo(bool all, int vsa);
  virtual teERROR_CODE GetOutlineInfoBinary();

  // Takes a ModeSelector and gives a SensorMode.
  virtual teERROR_CODE GetSensorMode(uint8_t selector, uint8_t& mode);
  virtual teERROR_CODE GetSensorModeDetail(uint8_t& mode, uint8_t& sub_state);

  // Sends CommData_MonitorVersion and reads CommData_SystemInfo.
  virtual teERROR_CODE GetSystemInfo();
  virtual teERROR_CODE VsaStateTransition(uint8_t mode, uint16_t flags, uint8_t sub_state);

  // Reads the kinds of a MonitorMask into the idle halves of the monitor buffers. `present` is the mask to flip them
  // with; the asynchronous form gives 0, and the mask is the low byte of its completion's value.
  virtual teERROR_CODE GetVisionSensorData(Timing timing, bool flag, uint8_t kinds, uint8_t& present);
  virtual teERROR_CODE GetSettingChangeInfo(tsSETTING_CHANGE_INFO& info);
  virtual teERROR_CODE ClearHistory();
  virtual teERROR_CODE GetVisionsensorSystemSetting();

  // Into `buffer`, or without one into CommData_CurrentBank.
  virtual teERROR_CODE GetBankSetting(int bank, tsBANK_SETTING_ALL* buffer = nullptr);
  virtual teERROR_CODE ClearCameraError(const SensorErrorBits& errors, SensorErrorBits& cleared);
  virtual teERROR_CODE SetPictureLogState(bool state);
  virtual teERROR_CODE SendCommand14();

  // Storing and reverting take time: poll the progress until it is kProgressDone.
  virtual teERROR_CODE StartConfirmSystemSetting(ConfirmMode mode);
  virtual teERROR_CODE GetConfirmSystemSettingProgress(uint8_t& progress, ConfirmMode mode);
  virtual teERROR_CODE StartConfirmBankSetting(uint32_t bank_mask, ConfirmMode mode, uint32_t keep_mask, bool flag);
  virtual teERROR_CODE GetConfirmBankSettingProgress(uint8_t& progress, ConfirmMode mode);
  virtual teERROR_CODE SetVisionsensorSystemSetting();

  // Sends CommData_CurrentBank as this bank.
  virtual teERROR_CODE SetBankSetting(int bank);

  // Each moves one VsaPart of a tool of CommData_CurrentBank.
  virtual teERROR_CODE GetVsaSetting(int vsa, uint8_t part);
  virtual teERROR_CODE SetVsaSetting(int vsa, uint8_t part);
  virtual teERROR_CODE DeleteVsaSetting(int vsa);

  // Live.
  virtual teERROR_CODE SetShapeSensorScore(Timing timing, int vsa, uint16_t score);
  virtual teERROR_CODE SetSensorScore(Timing timing, int vsa, uint8_t lower_count, uint8_t upper_count);
  virtual teERROR_CODE SetAreaSensorScore(Timing timing, int vsa, uint8_t threshold_type, uint32_t low, uint32_t high);

  // The two that take a Timing are live.
  virtual teERROR_CODE SetTriggerSettings();
  virtual teERROR_CODE SetTriggerCycleTime(Timing timing, uint16_t cycle_time);
  virtual teERROR_CODE SetTriggerDelay(Timing timing, uint16_t delay);

  // A brightness or focus position that is read also goes into CommData_CurrentBank, except by GetMoveFocusStatus.
  virtual teERROR_CODE StartAutoAdjust();
  virtual teERROR_CODE GetAutoAdjustProgress(uint8_t& progress, uint16_t& brightness);
  virtual teERROR_CODE StartAutoFocus();
  virtual teERROR_CODE GetAutoFocusProgress(uint8_t& progress, uint16_t& position);
  virtual teERROR_CODE GetAutoFocusResult();
  virtual teERROR_CODE GetFocusPosition(uint16_t& position);
  virtual teERROR_CODE MoveFocusPosition(uint8_t wait, uint16_t position);
  virtual teERROR_CODE GetMoveFocusStatus(uint8_t& status, uint16_t& position);
  virtual teERROR_CODE GetBrightLevel(uint16_t& brightness);

  // The two that take a Timing are live.
  virtual teERROR_CODE SetBrightLevel(Timing timing, uint16_t brightness);
  virtual teERROR_CODE SetPictureSetting();
  virtual teERROR_CODE SetLightAdjustSetting();
  virtual teERROR_CODE SetTrapezoidAngle(Timing timing, int16_t horizontal, int16_t vertical);
  virtual teERROR_CODE SendMasterImage();
  virtual teERROR_CODE GetRegistStatus();
  virtual teERROR_CODE GetCurrentBankSetting();

  // The last poll stores the white balance in CommData_SystemSetting.
  virtual teERROR_CODE StartWhiteBalance();
  virtual teERROR_CODE GetWhiteBalanceProgress(uint8_t& progress);
  virtual teERROR_CODE SetSetupSetting();

  // An image goes into an entry of CommData_HistoryImages. Asynchronous requests queue up, and the caller marks each
  // entry as changed when its completion arrives. Cancelling drops those still queued, and counts them.
  virtual teERROR_CODE GetPictureLogCount(uint16_t& count);
  virtual teERROR_CODE GetPictureLogImage(Timing timing, uint16_t log_number, int entry);
  virtual teERROR_CODE CancelPictureLogImage(uint16_t& count);
  virtual teERROR_CODE ClearPictureLog();

  // Has the sensor inspect `buffer`, or without one that entry of CommData_RegisteredImages; only synchronously. The
  // result is always that of the last image sent, and goes into `buffer` or that entry of CommData_RegisteredResults.
  virtual teERROR_CODE ReqRegression(Timing timing, int image, const tsREGRESSION_IMAGE* buffer = nullptr);
  virtual teERROR_CODE GetRegressionProgress(uint8_t& progress);
  virtual teERROR_CODE GetRegressionResult(int image, tsREGRESSION_RESULT* buffer = nullptr);
  virtual teERROR_CODE SendCommand80(bool flag);

  // The same for tuning one pattern tool, with the result in CommData_ShapeAutoTuningTable.
  virtual teERROR_CODE ReqToolRegression(Timing timing, int image, int vsa, const tsREGRESSION_IMAGE* buffer = nullptr);
  virtual teERROR_CODE GetToolRegressionProgress(uint8_t& progress);
  virtual teERROR_CODE GetToolRegressionResult();

  // The list, of all banks or of one, goes into CommData_BankList; a new name is sent from there.
  virtual teERROR_CODE GetBankEnableFlag(uint32_t& bank_mask);
  virtual teERROR_CODE GetBankList(bool all, int bank);
  virtual teERROR_CODE SwitchBank(int bank);
  virtual teERROR_CODE CopyBankSetting(int from, int to);
  virtual teERROR_CODE DeleteBankSetting(int bank);
  virtual teERROR_CODE ChangeBankName(int bank);

  // One bit for each output.
  virtual teERROR_CODE SendOutputState(uint16_t outputs);

  // Takes a NetworkSelector.
  virtual teERROR_CODE GetNetworkSetting(uint8_t selector);
  virtual teERROR_CODE SetNetworkSetting();
  virtual teERROR_CODE SendCommand64();
  virtual teERROR_CODE StartInitialize(bool flag);
  virtual teERROR_CODE GetInitializeProgress(uint8_t& progress);

  // Sends the first `length` bytes of CommData_UpdateData.
  virtual teERROR_CODE SendUpdateData(bool flag, uint32_t blocks_left, uint32_t length);
  virtual teERROR_CODE GetUpdateProgress(uint8_t& progress);
  virtual teERROR_CODE GetUpdateState(uint8_t& state, uint8_t& first_flag, uint8_t& second_flag);
  virtual teERROR_CODE RebootSensor();

  // The sensor's output of images to an FTP server.
  virtual teERROR_CODE StartFtpTest();
  virtual teERROR_CODE GetFtpTestProgress(uint8_t& progress);
  virtual teERROR_CODE GetFtpTransferStatus(uint16_t& images_left);
  virtual teERROR_CODE EndFtpTransfer(bool cancel);

  // The sensor's logs.
  virtual teERROR_CODE GetSystemLog();
  virtual teERROR_CODE GetSystemLogNew();
  virtual teERROR_CODE GetPacketLog(uint16_t& entries);

  // Service commands. A raw exchange receives no more than it sends, nor than `receive` holds.
  virtual teERROR_CODE ExchangeRawData(std::span<const uint8_t> send, std::span<uint8_t> receive, uint32_t& received);
  virtual teERROR_CODE QueryCommand71(uint32_t value, uint8_t& answer);
  virtual teERROR_CODE SendCommand72(uint32_t first, uint8_t second);
  virtual teERROR_CODE QueryCommand73(uint8_t selector, uint32_t& answer);

  // Only the simulator has these three.
  virtual teERROR_CODE ApplySimulatorConfig(const BankChangeCounters& counters);
  virtual teERROR_CODE RunRegression(int image, const tsREGRESSION_IMAGE* image_buffer,
                                     tsREGRESSION_RESULT* result_buffer);
  virtual teERROR_CODE LoadPictureLogImage(uint32_t log_slot, int entry, uint32_t total);

  virtual bool IsSimulator() const;
};
