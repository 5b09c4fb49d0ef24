// The operations of a real sensor: each checks its arguments, packs them into a request, and checks the answer.

#pragma once

#include "SharedSource/CommLibImpl/CommLib_Base.h"
#include "SharedSource/CommLibImpl/CommandChannel.h"

// Turns calls of the communication interface into requests on a CommandChannel and reports each
// outcome as a teERROR_CODE; data comes back through reference parameters, caller buffers or
// shared storage. The channel decides what lies at the far end, so the same class serves a device
// link and the simulator, which embeds one and passes itself as the channel. Long operations are
// split into a start call and a progress call, which the caller repeats. This class adds no state
// besides the channel reference, so it does not remember what was started: arguments such as a
// ConfirmMode have to be given again with each progress call.
class CommLib_Camera final : public CommLib_Base {
 public:
  // With a channel of its own, the simulator shares these checks and requests instead of repeating them.
  explicit constexpr CommLib_Camera(CommandChannel& channel) : channel_(channel) {}

  teERROR_CODE SendTrigger() override;
  teERROR_CODE GetOutlineInfo(bool all, int vsa) override;
  teERROR_CODE GetOutlineInfoBinary() override;
  teERROR_CODE GetSensorMode(uint8_t selector, uint8_t& mode) override;
  teERROR_CODE GetSensorModeDetail(uint8_t& mode, uint8_t& sub_state) override;
  teERROR_CODE GetSystemInfo() override;
  teERROR_CODE VsaStateTransition(uint8_t mode, uint16_t flags, uint8_t sub_state) override;
  teERROR_CODE GetVisionSensorData(Timing timing, bool flag, uint8_t kinds, uint8_t& present) override;
  teERROR_CODE GetSettingChangeInfo(tsSETTING_CHANGE_INFO& info) override;
  teERROR_CODE ClearHistory() override;
  teERROR_CODE GetVisionsensorSystemSetting() override;
  teERROR_CODE GetBankSetting(int bank, tsBANK_SETTING_ALL* buffer) override;
  teERROR_CODE ClearCameraError(const SensorErrorBits& errors, SensorErrorBits& cleared) override;
  teERROR_CODE SetPictureLogState(bool state) override;
  teERROR_CODE SendCommand14() override;
  teERROR_CODE StartConfirmSystemSetting(ConfirmMode mode) override;
  teERROR_CODE GetConfirmSystemSettingProgress(uint8_t& progress, ConfirmMode mode) override;
  teERROR_CODE StartConfirmBankSetting(uint32_t bank_mask, ConfirmMode mode, uint32_t keep_mask, bool flag) override;
  teERROR_CODE GetConfirmBankSettingProgress(uint8_t& progress, ConfirmMode mode) override;
  teERROR_CODE SetVisionsensorSystemSetting() override;
  teERROR_CODE SetBankSetting(int bank) override;
  teERROR_CODE GetVsaSetting(int vsa, uint8_t part) override;
  teERROR_CODE SetVsaSetting(int vsa, uint8_t part) override;
  teERROR_CODE DeleteVsaSetting(int vsa) override;
  teERROR_CODE SetShapeSensorScore(Timing timing, int vsa, uint16_t score) override;
  teERROR_CODE SetSensorScore(Timing timing, int vsa, uint8_t lower_count, uint8_t upper_count) override;
  teERROR_CODE SetAreaSensorScore(Timing timing, int vsa, uint8_t threshold_type, uint32_t low, uint32_t high) override;
  teERROR_CODE SetTriggerSettings() override;
  teERROR_CODE SetTriggerCycleTime(Timing timing, uint16_t cycle_time) override;
  teERROR_CODE SetTriggerDelay(Timing timing, uint16_t delay) override;
  teERROR_CODE StartAutoAdjust() override;
  teERROR_CODE GetAutoAdjustProgress(uint8_t& progress, uint16_t& brightness) override;
  teERROR_CODE StartAutoFocus() override;
  teERROR_CODE GetAutoFocusProgress(uint8_t& progress, uint16_t& position) override;
  teERROR_CODE GetAutoFocusResult() override;
  teERROR_CODE GetFocusPosition(uint16_t& position) override;
  teERROR_CODE MoveFocusPosition(uint8_t wait, uint16_t position) override;
  teERROR_CODE GetMoveFocusStatus(uint8_t& status, uint16_t& position) override;
  teERROR_CODE GetBrightLevel(uint16_t& brightness) override;
  teERROR_CODE SetBrightLevel(Timing timing, uint16_t brightness) override;
  teERROR_CODE SetPictureSetting() override;
  teERROR_CODE SetLightAdjustSetting() override;
  teERROR_CODE SetTrapezoidAngle(Timing timing, int16_t horizontal, int16_t vertical) override;
  teERROR_CODE SendMasterImage() override;
  teERROR_CODE GetRegistStatus() override;
  teERROR_CODE GetCurrentBankSetting() override;
  teERROR_CODE StartWhiteBalance() override;
  teERROR_CODE GetWhiteBalanceProgress(uint8_t& progress) override;
  teERROR_CODE SetSetupSetting() override;
  teERROR_CODE GetPictureLogCount(uint16_t& count) override;
  // The two numbers count different things: log_number picks an image in the sensor's log, entry
  // the history image that receives it. Swapping them still compiles, because the integer types
  // convert silently.
  teERROR_CODE GetPictureLogImage(Timing timing, uint16_t log_number, int entry) override;
  teERROR_CODE CancelPictureLogImage(uint16_t& count) override;
  teERROR_CODE ClearPictureLog() override;
  // First half of a pair: the result is fetched later with GetRegressionResult, for the same
  // image. The simulator's RunRegression shows the order, a Timing::Sync request first and the
  // result only if that succeeded. The buffer is const here because it is input, while that of
  // GetRegressionResult is written.
  teERROR_CODE ReqRegression(Timing timing, int image, const tsREGRESSION_IMAGE* buffer) override;
  teERROR_CODE GetRegressionProgress(uint8_t& progress) override;
  teERROR_CODE GetRegressionResult(int image, tsREGRESSION_RESULT* buffer) override;
  teERROR_CODE SendCommand80(bool flag) override;
  teERROR_CODE ReqToolRegression(Timing timing, int image, int vsa, const tsREGRESSION_IMAGE* buffer) override;
  teERROR_CODE GetToolRegressionProgress(uint8_t& progress) override;
  teERROR_CODE GetToolRegressionResult() override;
  teERROR_CODE GetBankEnableFlag(uint32_t& bank_mask) override;
  teERROR_CODE GetBankList(bool all, int bank) override;
  teERROR_CODE SwitchBank(int bank) override;
  teERROR_CODE CopyBankSetting(int from, int to) override;
  teERROR_CODE DeleteBankSetting(int bank) override;
  teERROR_CODE ChangeBankName(int bank) override;
  teERROR_CODE SendOutputState(uint16_t outputs) override;
  teERROR_CODE GetNetworkSetting(uint8_t selector) override;
  teERROR_CODE SetNetworkSetting() override;
  teERROR_CODE SendCommand64() override;
  teERROR_CODE StartInitialize(bool flag) override;
  teERROR_CODE GetInitializeProgress(uint8_t& progress) override;
  // The update data itself is not an argument, only its length and the number of blocks left, so
  // the caller has to keep these in step with the data for each block.
  teERROR_CODE SendUpdateData(bool flag, uint32_t blocks_left, uint32_t length) override;
  teERROR_CODE GetUpdateProgress(uint8_t& progress) override;
  teERROR_CODE GetUpdateState(uint8_t& state, uint8_t& first_flag, uint8_t& second_flag) override;
  teERROR_CODE RebootSensor() override;
  teERROR_CODE StartFtpTest() override;
  teERROR_CODE GetFtpTestProgress(uint8_t& progress) override;
  teERROR_CODE GetFtpTransferStatus(uint16_t& images_left) override;
  teERROR_CODE EndFtpTransfer(bool cancel) override;
  teERROR_CODE GetSystemLog() override;
  teERROR_CODE GetSystemLogNew() override;
  teERROR_CODE GetPacketLog(uint16_t& entries) override;
  // Both spans are views of the caller's memory and must stay valid during the call. A span passed
  // by value cannot report a shorter reply, which is why the length comes back separately in
  // `received`.
  teERROR_CODE ExchangeRawData(std::span<const uint8_t> send, std::span<uint8_t> receive, uint32_t& received) override;
  teERROR_CODE QueryCommand71(uint32_t value, uint8_t& answer) override;
  teERROR_CODE SendCommand72(uint32_t first, uint8_t second) override;
  teERROR_CODE QueryCommand73(uint8_t selector, uint32_t& answer) override;

 private:
  // For a command whose answer is only its status and what it leaves in `destination`.
  teERROR_CODE Send(teCOMMAND_CODE command, const CommandParameters& parameters = {},
                    std::span<uint8_t> destination = {});
  // Unlike Send it takes no destination, so the caller learns only a status. When the timing leads
  // to a posted request, that status covers the posting alone, and a later request of the same
  // kind may replace this one before it is carried out.
  teERROR_CODE SendLive(Timing timing, teCOMMAND_CODE command, const CommandParameters& parameters);
  // Takes nothing but the command and a bank, so a command with further arguments needs Send
  // instead.
  teERROR_CODE SendForBank(teCOMMAND_CODE command, int bank);
  // The parameters come by value, unlike in Send and SendLive, so they can be completed here
  // without changing the caller's copy.
  teERROR_CODE SendImage(teCOMMAND_CODE command, CommandParameters parameters, int image,
                         const tsREGRESSION_IMAGE* buffer);

  // Takes a whole request and not just a command code, so that a query can carry arguments, such
  // as a ConfirmMode. The status and the progress are separate: progress means something only when
  // the returned code is None.
  teERROR_CODE ReadProgress(const tsCOMMAND_REQUEST& request, uint8_t& progress);
  teERROR_CODE ReadAdjustment(teCOMMAND_CODE command, uint16_t& setting, uint8_t& progress, uint16_t& value);
  // The number goes through the reference and the status through the return value, so a zero stays
  // distinct from a failure.
  teERROR_CODE ReadWord(const tsCOMMAND_REQUEST& request, uint16_t& value);
  // For answers that ReadWord would cut off, such as a 32-bit bank mask.
  teERROR_CODE ReadDword(const tsCOMMAND_REQUEST& request, uint32_t& value);

  // Not owned, so the channel must outlive this object. The simulator binds it to itself while
  // still under construction, before its constructor body has set up the link; the constructor
  // here must therefore send nothing.
  CommandChannel& channel_;
};

// InvalidReply when no sensor of the kind in CommData_SystemInfo logs that many images.
teERROR_CODE CommLib_CheckPictureLogCount(uint16_t count);
