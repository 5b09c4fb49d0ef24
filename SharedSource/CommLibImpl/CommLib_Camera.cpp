/*
 * Carries out the operations of CommLib_Base by commands to a sensor. A typical operation checks
 * its arguments, packs them into CommandParameters, and hands `channel_` a request that may also
 * name a destination for the answer's data, often a CommData record. Small answers come back in
 * the reply itself, and the Read helpers unpack them and check their range. Live values go through
 * SendLive and are only posted, while logged images can be queued with TcpCommTask and purged
 * again. Where a DataChangeObserver flag is raised, that happens after the argument check and
 * before the exchange, so it is up even if the exchange then fails.
 */
#include "SharedSource/CommLibImpl/CommLib_Camera.h"

#include <bit>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/Link/CmdHandler.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/SensorFacts.h"

namespace {

using Command = teCOMMAND_CODE;

constexpr teERROR_CODE kOk = teERROR_CODE::None;
// Returned only on paths where no request has been made, so the sensor has seen nothing of the
// call.
constexpr teERROR_CODE kBadArgument = teERROR_CODE::InvalidCommandArgument;

// Parameters that begin with these bytes. The operations check an index before it is cut to its byte.
template <typename... Values>
CommandParameters Bytes(Values... values) {
  // The index counts units of the size being set, here and in SetWord and SetDword. Byte 1 is the
  // second byte, word 1 covers bytes 2 and 3, and dword 2 covers bytes 8 to 11. Mixed layouts must
  // be worked out this way to keep fields from overlapping.
  CommandParameters parameters;
  // The fold over the comma operator runs left to right, so the values land in argument order.
  // Each is cut to its low byte without notice: an unchecked bank of 256 would go out as bank 0.
  size_t index = 0;
  (parameters.SetByte(index++, static_cast<uint8_t>(values)), ...);
  return parameters;
}

CommandParameters Words(uint16_t first, uint16_t second = 0) {
  return CommandParameters().SetWord(0, first).SetWord(1, second);
}
CommandParameters Dword(uint32_t value) { return CommandParameters().SetDword(0, value); }

// Only a success can be turned into InvalidReply. A failure keeps its own code, whatever the range
// test made of a reply that may hold nothing useful.
teERROR_CODE Judge(teERROR_CODE status, bool answer_in_range) {
  return status == kOk && !answer_in_range ? teERROR_CODE::InvalidReply : status;
}

}  // namespace

// For commands whose outcome is the status alone: the reply's parameters are dropped here. Any
// data goes to `destination`, which has to be the real record and not a copy. An operation that
// needs a value from the reply calls the channel itself or uses a Read helper.
teERROR_CODE CommLib_Camera::Send(Command command, const CommandParameters& parameters,
                                  std::span<uint8_t> destination) {
  return channel_.Exchange({command, parameters, destination}).status;
}

// Sync is refused and not quietly turned into a post, since no answer would be waited for.
// PostReplacing lets a newer value take the place of a waiting one, which suits a slider being
// dragged but not a command that must arrive each time.
teERROR_CODE CommLib_Camera::SendLive(Timing timing, Command command, const CommandParameters& parameters) {
  return timing == Timing::Async ? channel_.PostReplacing({command, parameters}) : kBadArgument;
}

// The bank is tested as an int, before Bytes cuts it down. The request names no source, so for
// SetBankSetting and ChangeBankName the record that is sent is not picked here.
teERROR_CODE CommLib_Camera::SendForBank(Command command, int bank) {
  return IsBankSlot(bank) ? Send(command, Bytes(bank)) : kBadArgument;
}

// Byte 0 tells whether image data comes with the request, and word 1, in bytes 2 and 3, holds the
// image number. Byte 1 stays as the caller set it, which is how ReqToolRegression passes its tool.
// `parameters` is taken by value, so the caller's copy does not change.
teERROR_CODE CommLib_Camera::SendImage(Command command, CommandParameters parameters, int image,
                                       const tsREGRESSION_IMAGE* buffer) {
  tsCOMMAND_REQUEST request = {command,
                               parameters.SetByte(0, buffer != nullptr).SetWord(1, static_cast<uint16_t>(image))};
  // The request only refers to the caller's memory, so the buffer must stay alive and unchanged
  // until Exchange returns.
  if (buffer) request.source = BytesOf(*buffer);
  return channel_.Exchange(request).status;
}

// Shared by the polls. A failed exchange leaves `progress` alone, so a caller can keep showing the
// last value. A value above kProgressDone is written and reported as InvalidReply; kProgressDone
// itself is in range.
teERROR_CODE CommLib_Camera::ReadProgress(const tsCOMMAND_REQUEST& request, uint8_t& progress) {
  const auto [status, reply] = channel_.Exchange(request);
  if (status != kOk) return status;
  progress = reply.Byte(0);
  return Judge(status, progress <= kProgressDone);
}

// The measured value arrives twice: the answer's data goes straight into `setting`, a field of the
// current bank, and word 1 of the reply goes to the caller. Byte 0 is the progress. `setting` must
// therefore be a reference to the field itself.
teERROR_CODE CommLib_Camera::ReadAdjustment(Command command, uint16_t& setting, uint8_t& progress, uint16_t& value) {
  const auto [status, reply] = channel_.Exchange({.command = command, .destination = WritableBytesOf(setting)});
  if (status != kOk) return status;
  progress = reply.Byte(0);
  value = reply.Word(1);
  return Judge(status, progress <= kProgressDone);
}

// Gives the reply's first word without a range check; a caller that knows a limit applies it
// afterwards, as GetPictureLogCount and GetPacketLog do. A destination in the request is filled
// separately from `value`.
teERROR_CODE CommLib_Camera::ReadWord(const tsCOMMAND_REQUEST& request, uint16_t& value) {
  const auto [status, reply] = channel_.Exchange(request);
  if (status == kOk) value = reply.Word(0);
  return status;
}

teERROR_CODE CommLib_Camera::ReadDword(const tsCOMMAND_REQUEST& request, uint32_t& value) {
  const auto [status, reply] = channel_.Exchange(request);
  if (status == kOk) value = reply.Dword(0);
  return status;
}

teERROR_CODE CommLib_Camera::SendTrigger() { return Send(Command::SendTrigger); }

teERROR_CODE CommLib_Camera::GetOutlineInfo(bool all, int vsa) {
  // The tool number matters only when one outline is asked for, because it then indexes the array
  // below. With `all` set it is sent along unchecked.
  if (!all && !IsVsaSlot(vsa)) return kBadArgument;
  DataChangeObserver_OutlineReceived.Set();
  if (all) return Send(Command::GetOutlineInfo, Bytes(all, vsa), WritableBytesOf(CommData_OutlineInfo));
  // The destination is just this tool's element, so the outlines of the other tools stay as they
  // are.
  return Send(Command::GetOutlineInfo, Bytes(all, vsa),
              WritableBytesOf(CommData_OutlineInfo.asRoundedDispShapeCoordinatePoints[vsa]));
}

teERROR_CODE CommLib_Camera::GetOutlineInfoBinary() {
  DataChangeObserver_OutlineBinaryReceived.Set();
  return Send(Command::GetOutlineInfoBinary, {}, WritableBytesOf(CommData_OutlineInfoBinary));
}

teERROR_CODE CommLib_Camera::GetSensorMode(uint8_t selector, uint8_t& mode) {
  const auto [status, reply] = channel_.Exchange({Command::GetSensorMode, Bytes(selector)});
  // Written before the status is looked at, so after a failure `mode` holds whatever the reply
  // carries. Callers have to go by the status.
  mode = reply.Byte(0);
  return Judge(status, mode < SensorMode::Count);
}

teERROR_CODE CommLib_Camera::GetSensorModeDetail(uint8_t& mode, uint8_t& sub_state) {
  // The same command as GetSensorMode, with the selector fixed and the reply's second byte used as
  // well. Both bytes must be in range for the answer to count.
  const auto [status, reply] = channel_.Exchange({Command::GetSensorMode, Bytes(ModeSelector::Plain)});
  mode = reply.Byte(0);
  sub_state = reply.Byte(1);
  return Judge(status, mode < SensorMode::Count && sub_state < SensorSubState::Count);
}

teERROR_CODE CommLib_Camera::GetSystemInfo() {
  return Send(Command::GetSystemInfo, {}, WritableBytesOf(CommData_SystemInfo));
}

teERROR_CODE CommLib_Camera::VsaStateTransition(uint8_t mode, uint16_t flags, uint8_t sub_state) {
  if (mode >= SensorMode::Count || !IsValidModeFlags(flags) || sub_state >= SensorSubState::Count) return kBadArgument;
  // The mode is byte 0, the sub state byte 1, and the flags are word 1, bytes 2 and 3. This order
  // differs from that of the arguments.
  return Send(Command::VsaStateTransition, Bytes(mode, sub_state).SetWord(1, flags));
}

teERROR_CODE CommLib_Camera::GetVisionSensorData(Timing timing, bool flag, uint8_t kinds, uint8_t& present) {
  // Cleared first, so that a refused or an asynchronous call reports no buffers to flip.
  present = 0;
  if (!IsValidMonitorRequestMask(kinds)) return kBadArgument;
  const tsCOMMAND_REQUEST request = {Command::GetVisionSensorData, Bytes(flag, kinds)};
  // Posted so that a newer request may replace one still waiting: a slow link then does not build
  // up a backlog of stale monitor data. The mask comes later, with the completion.
  if (timing == Timing::Async) return channel_.PostReplacing(request);
  const auto [status, reply] = channel_.Exchange(request);
  present = reply.Byte(0);
  return Judge(status, present <= MonitorMask::All);
}

teERROR_CODE CommLib_Camera::GetSettingChangeInfo(tsSETTING_CHANGE_INFO& info) {
  const auto [status, reply] = channel_.Exchange({Command::GetSettingChangeInfo});
  // The record travels inside the reply, so there is no destination. ReadRecord runs as part of
  // the argument, before Judge sees the status, which is why `info` is written after a failure
  // too. The bank number is tested only if the record could be read.
  return Judge(status, ReadRecord(info, BytesOf(reply)) && IsBankSlot(info.byActiveBankNo));
}

teERROR_CODE CommLib_Camera::ClearHistory() { return Send(Command::ClearHistory); }

teERROR_CODE CommLib_Camera::GetVisionsensorSystemSetting() {
  return Send(Command::GetVisionsensorSystemSetting, {}, WritableBytesOf(CommData_SystemSetting));
}

teERROR_CODE CommLib_Camera::GetBankSetting(int bank, tsBANK_SETTING_ALL* buffer) {
  if (!IsBankSlot(bank)) return kBadArgument;
  // Both flags are raised for a caller's own buffer as well, not only when the current bank is
  // overwritten.
  DataChangeObserver_BankSettingReceived.Set();
  DataChangeObserver_PatternChanged.Set();
  return Send(Command::GetBankSetting, Bytes(bank), WritableBytesOf(buffer ? *buffer : CommData_CurrentBank));
}

teERROR_CODE CommLib_Camera::ClearCameraError(const SensorErrorBits& errors, SensorErrorBits& cleared) {
  // The error bits fill the parameters completely: std::bit_cast compiles only if both types have
  // the same size, here four 32-bit words. The reply is turned back the same way, so the two
  // layouts must change together.
  const auto [status, reply] = channel_.Exchange({Command::ClearCameraError, std::bit_cast<CommandParameters>(errors)});
  if (status == kOk) cleared = std::bit_cast<SensorErrorBits>(reply);
  return status;
}

teERROR_CODE CommLib_Camera::SetPictureLogState(bool state) { return Send(Command::SetPictureLogState, Bytes(state)); }

teERROR_CODE CommLib_Camera::SendCommand14() { return Send(Command::SendCommand14); }

teERROR_CODE CommLib_Camera::StartConfirmSystemSetting(ConfirmMode mode) {
  return Send(Command::StartConfirmSystemSetting, Bytes(mode));
}

teERROR_CODE CommLib_Camera::GetConfirmSystemSettingProgress(uint8_t& progress, ConfirmMode mode) {
  return ReadProgress({Command::GetConfirmSystemSettingProgress, Bytes(mode)}, progress);
}

teERROR_CODE CommLib_Camera::StartConfirmBankSetting(uint32_t bank_mask, ConfirmMode mode, uint32_t keep_mask,
                                                     bool flag) {
  // The bank mask takes bytes 0 to 3, the mode byte 4 and the flag byte 5. The second mask is
  // dword 2, bytes 8 to 11, so bytes 6 and 7 are not set here. Neither mask is checked.
  return Send(Command::StartConfirmBankSetting,
              Dword(bank_mask).SetByte(4, ToByte(mode)).SetByte(5, flag).SetDword(2, keep_mask));
}

teERROR_CODE CommLib_Camera::GetConfirmBankSettingProgress(uint8_t& progress, ConfirmMode mode) {
  return ReadProgress({Command::GetConfirmBankSettingProgress, Bytes(mode)}, progress);
}

teERROR_CODE CommLib_Camera::SetVisionsensorSystemSetting() { return Send(Command::SetVisionsensorSystemSetting); }

teERROR_CODE CommLib_Camera::SetBankSetting(int bank) { return SendForBank(Command::SetBankSetting, bank); }

teERROR_CODE CommLib_Camera::GetVsaSetting(int vsa, uint8_t part) {
  // This lookup is also the argument check: an empty span means there is no such part, and nothing
  // is sent.
  const std::span<uint8_t> destination = CmdHandler_GetVsaPart(vsa, part);
  return destination.empty() ? kBadArgument : Send(Command::GetVsaSetting, Bytes(vsa, part), destination);
}

teERROR_CODE CommLib_Camera::SetVsaSetting(int vsa, uint8_t part) {
  // Nothing is looked up when sending, so the two limits are tested directly. VsaPart::Last is
  // itself a valid part.
  if (!IsVsaSlot(vsa) || part > VsaPart::Last) return kBadArgument;
  return Send(Command::SetVsaSetting, Bytes(vsa, part));
}

teERROR_CODE CommLib_Camera::DeleteVsaSetting(int vsa) {
  return IsVsaSlot(vsa) ? Send(Command::DeleteVsaSetting, Bytes(vsa)) : kBadArgument;
}

teERROR_CODE CommLib_Camera::SetShapeSensorScore(Timing timing, int vsa, uint16_t score) {
  if (!IsVsaSlot(vsa)) return kBadArgument;
  return SendLive(timing, Command::SetShapeSensorScore, Bytes(vsa).SetWord(1, score));
}

teERROR_CODE CommLib_Camera::SetSensorScore(Timing timing, int vsa, uint8_t lower_count, uint8_t upper_count) {
  if (!IsVsaSlot(vsa)) return kBadArgument;
  return SendLive(timing, Command::SetSensorScore, Bytes(vsa, lower_count, upper_count));
}

teERROR_CODE CommLib_Camera::SetAreaSensorScore(Timing timing, int vsa, uint8_t threshold_type, uint32_t low,
                                                uint32_t high) {
  if (!IsVsaSlot(vsa) || threshold_type > ThresholdType::UpTo999) return kBadArgument;
  // The low limit is dword 1, bytes 4 to 7, and the high limit dword 2, bytes 8 to 11, clear of
  // the two leading bytes. Their order is not checked.
  return SendLive(timing, Command::SetAreaSensorScore, Bytes(vsa, threshold_type).SetDword(1, low).SetDword(2, high));
}

teERROR_CODE CommLib_Camera::SetTriggerSettings() { return Send(Command::SetTriggerSettings); }

teERROR_CODE CommLib_Camera::SetTriggerCycleTime(Timing timing, uint16_t cycle_time) {
  return SendLive(timing, Command::SetTriggerCycleTime, Words(cycle_time));
}

teERROR_CODE CommLib_Camera::SetTriggerDelay(Timing timing, uint16_t delay) {
  return SendLive(timing, Command::SetTriggerDelay, Words(delay));
}

teERROR_CODE CommLib_Camera::StartAutoAdjust() { return Send(Command::StartAutoAdjust); }

teERROR_CODE CommLib_Camera::GetAutoAdjustProgress(uint8_t& progress, uint16_t& brightness) {
  return ReadAdjustment(Command::GetAutoAdjustProgress, CurrentPicture().wBrightness, progress, brightness);
}

teERROR_CODE CommLib_Camera::StartAutoFocus() { return Send(Command::StartAutoFocus); }

teERROR_CODE CommLib_Camera::GetAutoFocusProgress(uint8_t& progress, uint16_t& position) {
  return ReadAdjustment(Command::GetAutoFocusProgress, CurrentPicture().wAutoFocusAdjustPosition, progress, position);
}

teERROR_CODE CommLib_Camera::GetAutoFocusResult() {
  return Send(Command::GetAutoFocusResult, {}, WritableBytesOf(CommData_AutoFocusResult));
}

teERROR_CODE CommLib_Camera::GetFocusPosition(uint16_t& position) {
  // The position reaches both the current bank, as the destination, and the caller, through the
  // reply's first word.
  return ReadWord({Command::GetFocusPosition, {}, WritableBytesOf(CurrentPicture().wAutoFocusAdjustPosition)},
                  position);
}

teERROR_CODE CommLib_Camera::MoveFocusPosition(uint8_t wait, uint16_t position) {
  return Send(Command::MoveFocusPosition, Bytes(wait).SetWord(1, position));
}

teERROR_CODE CommLib_Camera::GetMoveFocusStatus(uint8_t& status, uint16_t& position) {
  // No destination is given, so the bank's stored position is not disturbed while the lens is
  // moving. The status byte is passed on without a range check.
  const auto [code, reply] = channel_.Exchange({Command::GetMoveFocusStatus});
  if (code != kOk) return code;
  status = reply.Byte(0);
  position = reply.Word(1);
  return kOk;
}

teERROR_CODE CommLib_Camera::GetBrightLevel(uint16_t& brightness) {
  return ReadWord({Command::GetBrightLevel, {}, WritableBytesOf(CurrentPicture().wBrightness)}, brightness);
}

teERROR_CODE CommLib_Camera::SetBrightLevel(Timing timing, uint16_t brightness) {
  return SendLive(timing, Command::SetBrightLevel, Words(brightness));
}

teERROR_CODE CommLib_Camera::SetPictureSetting() { return Send(Command::SetPictureSetting); }

teERROR_CODE CommLib_Camera::SetLightAdjustSetting() { return Send(Command::SetLightAdjustSetting); }

teERROR_CODE CommLib_Camera::SetTrapezoidAngle(Timing timing, int16_t horizontal, int16_t vertical) {
  // The signed angles become words with their bits unchanged: -5 is sent as 65531, which the
  // receiver has to read as signed again.
  return SendLive(timing, Command::SetTrapezoidAngle, Words(horizontal, vertical));
}

teERROR_CODE CommLib_Camera::SendMasterImage() {
  DataChangeObserver_BankSettingReceived.Set();
  return Send(Command::SendMasterImage);
}

teERROR_CODE CommLib_Camera::GetRegistStatus() {
  return Send(Command::GetRegistStatus, {}, WritableBytesOf(CommData_RegStatus));
}

teERROR_CODE CommLib_Camera::GetCurrentBankSetting() {
  return Send(Command::GetCurrentBankSetting, {}, WritableBytesOf(CommData_CurrentBank));
}

teERROR_CODE CommLib_Camera::StartWhiteBalance() { return Send(Command::StartWhiteBalance); }

teERROR_CODE CommLib_Camera::GetWhiteBalanceProgress(uint8_t& progress) {
  // Each poll names the white balance record as its destination, so a poll that brings data
  // updates the settings at once, without a separate read.
  return ReadProgress(
      {Command::GetWhiteBalanceProgress, {}, WritableBytesOf(CommData_SystemSetting.sSetup.sWhiteBalance)}, progress);
}

teERROR_CODE CommLib_Camera::SetSetupSetting() { return Send(Command::SetSetupSetting); }

teERROR_CODE CommLib_Camera::GetPictureLogCount(uint16_t& count) {
  const teERROR_CODE status = ReadWord({Command::GetPictureLogCount}, count);
  // The count is already written when it is checked, so a caller may find it set together with
  // InvalidReply.
  return status == kOk ? CommLib_CheckPictureLogCount(count) : status;
}

teERROR_CODE CommLib_Camera::GetPictureLogImage(Timing timing, uint16_t log_number, int entry) {
  // A negative entry becomes a very large size_t, and the null test below turns down whatever has
  // no image.
  tuLOGGED_IMAGE* const image = CommData_GetHistoryImage(static_cast<size_t>(entry));
  if (!image) return kBadArgument;
  const tsCOMMAND_REQUEST request = {Command::GetPictureLogImage, Words(log_number, static_cast<uint16_t>(entry)),
                                     WritableBytesOf(*image)};
  // Appended and not posted for replacement, since each request fills its own entry and all are
  // wanted. No flag is raised on this path because the image has not arrived; the caller does that
  // on completion.
  if (timing == Timing::Async) return TcpCommTask_AppendRequest(request);
  DataChangeObserver_SetHistoryImageChanged(entry);
  return channel_.Exchange(request).status;
}

teERROR_CODE CommLib_Camera::CancelPictureLogImage(uint16_t& count) {
  // Works on the local queue only: nothing is sent to the sensor, so the call cannot fail and
  // always returns None.
  count = TcpCommTask_PurgeRequests(Command::GetPictureLogImage);
  return kOk;
}

teERROR_CODE CommLib_Camera::ClearPictureLog() { return Send(Command::ClearPictureLog); }

teERROR_CODE CommLib_Camera::ReqRegression(Timing timing, int image, const tsREGRESSION_IMAGE* buffer) {
  // Unlike in ReqToolRegression, the image number must be valid even when a buffer is given.
  if (timing != Timing::Sync || !IsValidRegisteredImageIndex(image)) return kBadArgument;
  return SendImage(Command::ReqRegression, {}, image, buffer);
}

teERROR_CODE CommLib_Camera::GetRegressionProgress(uint8_t& progress) {
  return ReadProgress({Command::GetRegressionProgress}, progress);
}

teERROR_CODE CommLib_Camera::GetRegressionResult(int image, tsREGRESSION_RESULT* buffer) {
  if (!IsValidRegisteredImageIndex(image)) return kBadArgument;
  // The image number is not sent. It only chooses where the result is stored, so it has to match
  // the image last requested.
  return Send(Command::GetRegressionResult, {}, WritableBytesOf(buffer ? *buffer : CommData_RegisteredResults[image]));
}

teERROR_CODE CommLib_Camera::SendCommand80(bool flag) { return Send(Command::SendCommand80, Bytes(flag)); }

teERROR_CODE CommLib_Camera::ReqToolRegression(Timing timing, int image, int vsa, const tsREGRESSION_IMAGE* buffer) {
  // With a buffer the image number is not checked, as no registered entry is needed.
  if (timing != Timing::Sync || !IsVsaSlot(vsa) || !(buffer || IsValidRegisteredImageIndex(image))) return kBadArgument;
  // The 0 only holds the place of byte 0, which SendImage overwrites, so that the tool number
  // lands in byte 1.
  return SendImage(Command::ReqToolRegression, Bytes(0, vsa), image, buffer);
}

teERROR_CODE CommLib_Camera::GetToolRegressionProgress(uint8_t& progress) {
  return ReadProgress({Command::GetToolRegressionProgress}, progress);
}

teERROR_CODE CommLib_Camera::GetToolRegressionResult() {
  return Send(Command::GetToolRegressionResult, {}, WritableBytesOf(CommData_ShapeAutoTuningTable));
}

teERROR_CODE CommLib_Camera::GetBankEnableFlag(uint32_t& bank_mask) {
  return ReadDword({Command::GetBankEnableFlag}, bank_mask);
}

teERROR_CODE CommLib_Camera::GetBankList(bool all, int bank) {
  // Required even when the whole list is asked for, so such a caller still has to pass a valid
  // bank.
  if (!IsBankSlot(bank)) return kBadArgument;
  if (all) return Send(Command::GetBankList, Bytes(all, bank), WritableBytesOf(CommData_BankList));
  return Send(Command::GetBankList, Bytes(all, bank), WritableBytesOf(CommData_BankList[bank]));
}

teERROR_CODE CommLib_Camera::SwitchBank(int bank) { return SendForBank(Command::SwitchBank, bank); }

teERROR_CODE CommLib_Camera::CopyBankSetting(int from, int to) {
  if (!IsBankSlot(from) || !IsBankSlot(to)) return kBadArgument;
  // The source bank goes first. Equal banks are not refused here.
  return Send(Command::CopyBankSetting, Bytes(from, to));
}

teERROR_CODE CommLib_Camera::DeleteBankSetting(int bank) { return SendForBank(Command::DeleteBankSetting, bank); }

teERROR_CODE CommLib_Camera::ChangeBankName(int bank) { return SendForBank(Command::ChangeBankName, bank); }

teERROR_CODE CommLib_Camera::SendOutputState(uint16_t outputs) {
  // The shift binds tighter than the comparison, so the limit is one bit past the last output.
  // Were MAX_OUT_NUM 8, 255 would pass and 256 be refused.
  return outputs < 1 << MAX_OUT_NUM ? Send(Command::SendOutputState, Words(outputs)) : kBadArgument;
}

teERROR_CODE CommLib_Camera::GetNetworkSetting(uint8_t selector) {
  return Send(Command::GetNetworkSetting, Bytes(selector), WritableBytesOf(CommData_NetworkSetting));
}

teERROR_CODE CommLib_Camera::SetNetworkSetting() { return Send(Command::SetNetworkSetting); }

teERROR_CODE CommLib_Camera::SendCommand64() { return Send(Command::SendCommand64); }

teERROR_CODE CommLib_Camera::StartInitialize(bool flag) { return Send(Command::StartInitialize, Bytes(flag)); }

teERROR_CODE CommLib_Camera::GetInitializeProgress(uint8_t& progress) {
  return ReadProgress({Command::GetInitializeProgress}, progress);
}

teERROR_CODE CommLib_Camera::SendUpdateData(bool flag, uint32_t blocks_left, uint32_t length) {
  // The data is not part of this request, only its length, so the length must not reach past the
  // end of the record it is taken from.
  if (length > sizeof(CommData_UpdateData)) return kBadArgument;
  return Send(Command::SendUpdateData, Bytes(flag).SetDword(1, blocks_left).SetDword(2, length));
}

teERROR_CODE CommLib_Camera::GetUpdateProgress(uint8_t& progress) {
  return ReadProgress({Command::GetUpdateProgress}, progress);
}

teERROR_CODE CommLib_Camera::GetUpdateState(uint8_t& state, uint8_t& first_flag, uint8_t& second_flag) {
  const auto [status, reply] = channel_.Exchange({Command::GetUpdateState});
  // All three are written whatever the status, and the range test then covers all of them: the
  // flags may only be 0 or 1.
  state = reply.Byte(0);
  first_flag = reply.Byte(1);
  second_flag = reply.Byte(2);
  return Judge(status, state < UpdateState::Count && first_flag <= TRUE && second_flag <= TRUE);
}

teERROR_CODE CommLib_Camera::RebootSensor() { return Send(Command::RebootSensor); }

teERROR_CODE CommLib_Camera::StartFtpTest() { return Send(Command::StartFtpTest); }

teERROR_CODE CommLib_Camera::GetFtpTestProgress(uint8_t& progress) {
  return ReadProgress({Command::GetFtpTestProgress}, progress);
}

teERROR_CODE CommLib_Camera::GetFtpTransferStatus(uint16_t& images_left) {
  return ReadWord({Command::GetFtpTransferStatus}, images_left);
}

teERROR_CODE CommLib_Camera::EndFtpTransfer(bool cancel) { return Send(Command::EndFtpTransfer, Bytes(cancel)); }

teERROR_CODE CommLib_Camera::GetSystemLog() {
  return Send(Command::GetSystemLog, {}, WritableBytesOf(CommData_SystemLogTable));
}

teERROR_CODE CommLib_Camera::GetSystemLogNew() {
  return Send(Command::GetSystemLogNew, {}, WritableBytesOf(CommData_SystemLogNew));
}

teERROR_CODE CommLib_Camera::GetPacketLog(uint16_t& entries) {
  const teERROR_CODE status = ReadWord({Command::GetPacketLog, {}, WritableBytesOf(CommData_PacketLog)}, entries);
  return status == kOk ? Judge(status, entries <= MAX_VISIONSENSOR_COMM_PACKET_LOG_NUM) : status;
}

teERROR_CODE CommLib_Camera::ExchangeRawData(std::span<const uint8_t> send, std::span<uint8_t> receive,
                                             uint32_t& received) {
  // The pointers are tested, not the sizes, so an empty span with a real address passes. Checking
  // the size first also keeps the cut to 32 bits below from losing anything.
  if (!send.data() || !receive.data() || send.size() > kMaxDataSize) return kBadArgument;
  const auto parameters = CommandParameters().SetDword(2, static_cast<uint32_t>(send.size()));
  // In the request the destination comes before the source, the reverse of this method's
  // arguments. `received` is the reply's first dword.
  return ReadDword({Command::ExchangeRawData, parameters, receive, send}, received);
}

teERROR_CODE CommLib_Camera::QueryCommand71(uint32_t value, uint8_t& answer) {
  const auto [status, reply] = channel_.Exchange({Command::QueryCommand71, Dword(value)});
  if (status == kOk) answer = reply.Byte(0);
  return status;
}

teERROR_CODE CommLib_Camera::SendCommand72(uint32_t first, uint8_t second) {
  return Send(Command::SendCommand72, Dword(first).SetByte(4, second));
}

teERROR_CODE CommLib_Camera::QueryCommand73(uint8_t selector, uint32_t& answer) {
  // The selector is not sent. 0 is the only one accepted, and any other is refused here.
  return selector == 0 ? ReadDword({Command::QueryCommand73}, answer) : kBadArgument;
}

// A free function, so the limit can be applied to a count without a CommLib_Camera object.
teERROR_CODE CommLib_CheckPictureLogCount(uint16_t count) {
  const uint8_t kind = SensorCameraKind();
  // With a camera kind that is neither of the two there is no capacity to compare with. The error
  // is recorded and the count accepted, so an unknown kind does not make the operation fail.
  if (RecordError(kind != CameraKind::Mono && kind != CameraKind::Color)) return kOk;
  // A full log is valid: a count equal to the capacity passes, and one more gives InvalidReply.
  return Judge(kOk, count <= PictureLogCapacityOfKind());
}
