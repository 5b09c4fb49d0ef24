/*
 * Plays the sensor's side of the protocol on settings held in memory. Answer starts from the
 * request's parameters, rejects bad slot numbers and passes the request through six handlers,
 * which ignore the commands that are not theirs. Settings exist in two versions: edits act on the
 * live one, and the first edit sets the stored one aside until a confirm command keeps or reverts
 * the change. Storing a bank moves the change counters. Progress is answered first, because the
 * camera handler reads it from the reply.
 */
#include "tests/support/Sensor/SensorState.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "Common/Bytes.h"

namespace {

using enum teCOMMAND_CODE;
using DataId = teCOMM_DATA_ID;

// Each long-running command with the one that asks for its progress. AnswerProgress resets on the
// first and advances on the second, so a new command of this sort needs just a line here.
constexpr std::pair<teCOMMAND_CODE, teCOMMAND_CODE> kStartAndPoll[] = {
    {StartConfirmSystemSetting, GetConfirmSystemSettingProgress},
    {StartConfirmBankSetting, GetConfirmBankSettingProgress},
    {StartAutoAdjust, GetAutoAdjustProgress},
    {StartAutoFocus, GetAutoFocusProgress},
    {MoveFocusPosition, GetMoveFocusStatus},
    {StartWhiteBalance, GetWhiteBalanceProgress},
    {ReqRegression, GetRegressionProgress},
    {ReqToolRegression, GetToolRegressionProgress},
    {StartInitialize, GetInitializeProgress},
    {SendUpdateData, GetUpdateProgress},
    {StartFtpTest, GetFtpTestProgress},
};

teCOMMAND_CODE CommandOf(const SensorRequest& request) { return static_cast<teCOMMAND_CODE>(request.command); }

// Copies no terminator and does not check the length: the field must be longer than the text and
// zeroed already.
void SetText(std::span<char> field, std::string_view text) { std::ranges::copy(text, field.begin()); }

// Copies as much as both sides have. Short data leaves the end of the record as it was, and
// surplus data is dropped.
void Receive(std::span<uint8_t> record, const SensorRequest& request) {
  std::copy_n(request.Data().begin(), std::min(record.size(), request.Data().size()), record.begin());
}

// The handlers use these bytes as indices without checking again, so a new command that takes a
// bank or a tool slot must be listed here.
bool HasValidIndices(const SensorRequest& request) {
  switch (CommandOf(request)) {
    case GetBankSetting:
    case SetBankSetting:
    case SwitchBank:
    case DeleteBankSetting:
    case ChangeBankName: return IsBankSlot(request.Byte(0));
    case CopyBankSetting:
    case GetBankList: return IsBankSlot(request.Byte(0)) && IsBankSlot(request.Byte(1));
    case GetVsaSetting:
    case SetVsaSetting:
    case DeleteVsaSetting:
    case SetShapeSensorScore:
    case SetSensorScore:
    case SetAreaSensorScore: return IsVsaSlot(request.Byte(0));
    // With byte 0 set, the outlines of all tools are wanted and byte 1 is not used as an index.
    case GetOutlineInfo: return request.Byte(0) || IsVsaSlot(request.Byte(1));
    default: return true;
  }
}

// Returns a view into the bank itself, not a copy, so one function serves both for reading and for
// writing. Part numbers other than these two mean the whole tool.
std::span<uint8_t> PartOf(tsBANK_SETTING_ALL& bank, const SensorRequest& request) {
  tsBANK_SETTING_VSA& tool = bank.asBankSettingVsa[request.Byte(0)];
  if (request.Byte(1) == VsaPart::Operation) return WritableBytesOf(tool.sOperationSetting);
  if (request.Byte(1) == VsaPart::Name) return WritableBytesOf(tool.acSensorName);
  return WritableBytesOf(tool);
}

void DescribeModel(tsVISIONSENSOR_VERSION& model, uint8_t camera_kind) {
  // The camera kind decides the model name, the size of the picture log and which of the two area
  // tools is offered.
  const bool color = camera_kind == CameraKind::Color;
  tsVISIONSENSOR_PROOF& proof = model.sProof;
  SetText(proof.sCameraSpec.sModelName.acModelName, color ? "ZU-500CA" : "ZU-500MA");
  proof.sCameraSpec.byCmosSensorKind = camera_kind;
  proof.sCameraSpec.sAutoFocus = {
      .byAutoFocus = FocusKind::Auto, .wNearRange = 0, .wFarRange = 500, .wOneStepWidth = 1};
  SetText(proof.acSerialNo, "TEST0001");
  proof.sMacAddress = {{0x02, 0x5A, 0x55}, {0, 0, 1}};
  proof.sBrightnessTablePulse.byBrightnessTableActiveSize = 120;
  proof.sBrightnessTableDC.byBrightnessTableActiveSize = 120;
  proof.sTrapezoidProof = {.wFocusDistance = 600, .wCmosShortSideLength = 288};
  SetText(model.acAplVersion, "R1.02.00");
  model.sCommVersion = {DEF_COMM_MAJOR_VER, DEF_COMM_MINOR_VER};
  model.sImageVersion = {DEF_IMG_MAJOR_VER, DEF_IMG_MINOR_VER};
  model.sSettingVersion = {DEF_SETTING_MAJOR_VER, DEF_SETTING_MINOR_VER};
  model.wMaxLogImageAvailable = color ? COLOR_CMOS_TYPE_LOG_IMAGE_MAX_NUM : MONO_CMOS_TYPE_LOG_IMAGE_MAX_NUM;
  model.dwWorkMemorySize = WORKMEMORY_SIZE;
  model.dwSensorKindAvailable = VsaTypeBit(VsaType::PositionAdjust) | VsaTypeBit(VsaType::Shape) |
                                VsaTypeBit(VsaType::Count) | VsaTypeBit(color ? VsaType::ColorArea : VsaType::MonoArea);
  model.byMaxNumBank = BANK_MAX_NUM;
  model.byMaxNumVsa = VSA_MAX_NUM;
}

}  // namespace

// Leaves a sensor that is ready to run: an external trigger on the first input, a network address,
// and bank 0 configured with its master image enabled.
SensorState::SensorState(uint8_t camera_kind) {
  DescribeModel(model, camera_kind);
  system.sInOutSetting.byIoType = IoType::First;
  system.sInOutSetting.sIn.abyPattern[0] = ToByte(teIN_PATTERN::Trigger1);
  system.sInOutSetting.sOut.wOneShotTime = 100;
  network = {
      .byEnable = 1, .abyIp = {192, 168, 0, 11}, .abySubnetMask = {255, 255, 255, 0}, .wPortNo = kDefaultSensorPort};
  image.sImageSetColor.sArea = kWholeImageArea;
  ConfigureBank(0);
}

// The version set aside by the first edit or, if nothing awaits confirmation, the live bank
// itself.
const tsBANK_SETTING_ALL& SensorState::StoredBank(int bank) {
  return stored_banks_.contains(bank) ? stored_banks_[bank] : Bank(bank);
}

// Writes to the live bank directly. No stored version is set aside and no counter moves, so this
// preparation does not look like an edit that came over the link.
tsBANK_SETTING_ALL& SensorState::ConfigureBank(int bank) {
  tsBANK_SETTING_COMMON& common = Bank(bank).sBankSettingCommon;
  common.byConfiguredBank = 1;
  common.sMasterImage.byEnable = 1;
  common.sTriggerSetting.wInternalCycleTime = 50;
  common.sPicture = {.wBrightness = 30,
                     .byInternalLight = 1,
                     .wAutoFocusAdjustPosition = 100,
                     .sScreenArea = {.byMaximizeArea = 1, .sArea = kWholeImageArea}};
  return Bank(bank);
}

// Empties the slot first, so whatever tool was there is lost. `vsa` is not checked and must be a
// valid slot. Like ConfigureBank, this bypasses the stored version and the counters.
tsBANK_SETTING_VSA& SensorState::AddTool(int vsa, uint8_t type) {
  tsBANK_SETTING_VSA& tool = RunningBank().asBankSettingVsa[vsa];
  Clear(tool);
  tool.sRegisterSetting.bySensorType = type;
  return tool;
}

SensorReply SensorState::Answer(const SensorRequest& request) {
  SensorReply reply;
  // Parameters that no handler overwrites go back as they came, also when the request is rejected.
  reply.bytes = request.bytes;
  if (!HasValidIndices(request)) {
    reply.status = kInvalidParameter;
    return reply;
  }
  // Has to come before AnswerCamera, which takes the progress from byte 0 of the reply to see
  // whether an adjustment is done.
  AnswerProgress(request, reply);
  AnswerSystem(request, reply);
  AnswerBanks(request, reply);
  AnswerTools(request, reply);
  AnswerCamera(request, reply);
  AnswerResults(request, reply);
  return reply;
}

void SensorState::AnswerProgress(const SensorRequest& request, SensorReply& reply) {
  for (const auto& [start, poll] : kStartAndPoll) {
    if (CommandOf(request) == start) progress_[poll] = 0;
    if (CommandOf(request) != poll) continue;
    // Each poll advances by `progress_step` and stops at kProgressDone, where further polls stay
    // until the next start. A step as large as kProgressDone finishes with the first poll.
    progress_[poll] = std::min<int>(progress_[poll] + progress_step, kProgressDone);
    reply.SetByte(0, progress_[poll]);
  }
}

void SensorState::AnswerSystem(const SensorRequest& request, SensorReply& reply) {
  switch (CommandOf(request)) {
    case GetSensorMode: reply.SetByte(0, mode); return reply.SetByte(1, sub_state);
    case VsaStateTransition:
      mode = request.Byte(0);
      sub_state = request.Byte(1);
      mode_flags = request.Word(1);
      return;
    case GetSystemInfo: return reply.AddBlock(DataId::SensorVersion, BytesOf(model));
    // Travels in the 16 parameter bytes instead of a data block, so the record must not outgrow
    // them.
    case GetSettingChangeInfo: return void(std::ranges::copy(BytesOf(changes()), reply.bytes.begin()));
    case GetVisionsensorSystemSetting: return reply.AddBlock(DataId::SystemSetting, BytesOf(system));
    case SetVisionsensorSystemSetting: return Receive(WritableBytesOf(EditSystem()), request);
    case SetSetupSetting: return Receive(WritableBytesOf(EditSystem().sSetup), request);
    case StartConfirmSystemSetting:
      // Byte 0 chooses between keeping the edits and going back. The stored version must be read
      // before the reset below drops it; after that, the live settings count as stored either way.
      if (!request.Byte(0)) system = StoredSystem();
      return stored_system_.reset();
    case GetNetworkSetting:
      return reply.AddBlock(DataId::NetworkSetting,
                            BytesOf(request.Byte(0) && network_in_use ? *network_in_use : network));
    case SetNetworkSetting: return Receive(WritableBytesOf(network), request);
    case ClearCameraError:
      for (size_t word = 0; word < std::size(status.adwErrorBits); ++word) {
        // A bit set in the request clears the same bit of the status: errors 0110 with request
        // 0010 leave 0100.
        status.adwErrorBits[word] &= ~request.Dword(word);
      }
      return;
    case SendOutputState: status.wOutputState = request.Word(0); return;
    case GetUpdateState: return reply.SetByte(0, mode == SensorMode::Update ? UpdateState::InUpdateMode : 0);
    // Chunks are appended in the order they arrive, so a test can compare the whole file at the
    // end. The progress has already been reset by AnswerProgress, as it is for each chunk.
    case SendUpdateData: return void(firmware.insert(firmware.end(), request.Data().begin(), request.Data().end()));
    // Reports the count and then lowers it: with 2 images left, successive polls answer 2, 1, 0,
    // and then stay at 0.
    case GetFtpTransferStatus: return reply.SetWord(0, ftp_images_left ? ftp_images_left-- : 0);
    case ExchangeRawData: reply.payload = request.payload; return;
    default: return;
  }
}

void SensorState::AnswerBanks(const SensorRequest& request, SensorReply& reply) {
  // Read for every command, but a checked bank number only for those that HasValidIndices lists
  // with byte 0 as a bank.
  const int bank = request.Byte(0);
  switch (CommandOf(request)) {
    case GetBankSetting: return reply.AddBlock(DataId::BankSetting, BytesOf(Bank(bank)));
    case GetCurrentBankSetting: return reply.AddBlock(DataId::BankSetting, BytesOf(RunningBank()));
    // Goes through EditBank, so the change can be reverted until StartConfirmBankSetting arrives.
    case SetBankSetting: return Receive(WritableBytesOf(EditBank(bank)), request);
    case StartConfirmBankSetting: return ConfirmBanks(request.Dword(0), request.Byte(4));
    case GetBankList:
      // Byte 0 asks for the whole list; otherwise byte 1 names the one bank wanted.
      return request.Byte(0) ? AnswerBankList(0, BANK_MAX_NUM, reply) : AnswerBankList(request.Byte(1), 1, reply);
    case GetBankEnableFlag:
      for (const auto& [number, setting] : banks_) {
        if (setting.sBankSettingCommon.byConfiguredBank) reply.SetDword(0, reply.Dword(0) | 1u << number);
      }
      return;
    case SwitchBank:
      // The active bank is kept in two records, the change info and the system settings, which
      // must agree.
      changes().byActiveBankNo = system.byInternalBankNo = request.Byte(0);
      ++changes().dwActiveSettingChangeCounter;
      ++changes().dwAnySettingChangeCounter;
      return;
    // Copying, deleting and renaming are stored at once. They need no confirmation, and any
    // version set aside for the bank is dropped.
    case CopyBankSetting: Copy(Bank(request.Byte(1)), Bank(bank)); return StoreBank(request.Byte(1));
    case DeleteBankSetting: Clear(Bank(bank)); return StoreBank(bank);
    case ChangeBankName:
      Receive(WritableBytesOf(Bank(bank).sBankSettingCommon.sBankName), request);
      return StoreBank(bank);
    case StartInitialize: banks_.clear(); return stored_banks_.clear();
    default: return;
  }
}

void SensorState::AnswerTools(const SensorRequest& request, SensorReply& reply) {
  // A function rather than a reference, because EditRunningBank marks the bank as edited. It must
  // run only for the commands that write.
  const auto tool = [&]() -> tsBANK_SETTING_VSA& { return EditRunningBank().asBankSettingVsa[request.Byte(0)]; };
  switch (CommandOf(request)) {
    case GetVsaSetting: return reply.AddBlock(DataId::None, PartOf(RunningBank(), request));
    case SetVsaSetting: return Receive(PartOf(EditRunningBank(), request), request);
    case DeleteVsaSetting: return Clear(tool());
    case SetShapeSensorScore: tool().sOperationSetting.sShape.wScore = request.Word(1); return;
    case SetSensorScore:
      tool().sOperationSetting.sCount.byLowerWorkCnt = request.Byte(1);
      tool().sOperationSetting.sCount.byUpperWorkCnt = request.Byte(2);
      return;
    case SetAreaSensorScore:
      // The low threshold comes first in the request: it is in bytes 4 to 7, the high one in bytes
      // 8 to 11.
      tool().sOperationSetting.sArea = {.byHiThresholdSettingType = request.Byte(1),
                                        .dwHiThreshold = request.Dword(2),
                                        .dwLowThreshold = request.Dword(1)};
      return;
    case GetRegistStatus: return reply.AddBlock(DataId::RegStatus, BytesOf(reg_status));
    case GetOutlineInfo:
      if (request.Byte(0)) return reply.AddBlock(DataId::OutlineInfo, BytesOf(outlines));
      return reply.AddBlock(DataId::OutlineInfo, BytesOf(outlines.asRoundedDispShapeCoordinatePoints[request.Byte(1)]));
    case GetOutlineInfoBinary: return reply.AddBlock(DataId::OutlineInfoBinary, BytesOf(edges));
    default: return;
  }
}

void SensorState::AnswerCamera(const SensorRequest& request, SensorReply& reply) {
  const auto edit = [this]() -> tsBANK_SETTING_COMMON& { return EditRunningBank().sBankSettingCommon; };
  // Refers to the running bank instead of copying it, so a poll that has just written the best
  // value below also reports it.
  const tsPICTURE_SETTING& picture = RunningBank().sBankSettingCommon.sPicture;
  // Means something only for the progress polls. For other commands byte 0 is still the request's
  // own parameter.
  const bool done = reply.Byte(0) == kProgressDone;
  switch (CommandOf(request)) {
    case SetTriggerSettings: return Receive(WritableBytesOf(edit().sTriggerSetting), request);
    case SetPictureSetting: return Receive(WritableBytesOf(edit().sPicture), request);
    case SetLightAdjustSetting: return Receive(WritableBytesOf(edit().sLightAdjust), request);
    case SendMasterImage: return Receive(WritableBytesOf(edit().sMasterImage), request);
    case SetTriggerCycleTime: edit().sTriggerSetting.wInternalCycleTime = request.Word(0); return;
    case SetTriggerDelay: edit().sTriggerSetting.wDelay = request.Word(0); return;
    case SetBrightLevel: edit().sPicture.wBrightness = request.Word(0); return;
    case MoveFocusPosition: edit().sPicture.wAutoFocusAdjustPosition = request.Word(1); return;
    case SetTrapezoidAngle:
      // The cast brings back the sign: 0xFFF6 arrives as 65526 and becomes -10.
      EditSystem().sSetup.sTrapezoidAdjust.nHorizontalAngle = static_cast<int16_t>(request.Word(0));
      EditSystem().sSetup.sTrapezoidAdjust.nVerticalAngle = static_cast<int16_t>(request.Word(1));
      return;
    case GetBrightLevel: return reply.SetWord(0, picture.wBrightness);
    case GetFocusPosition: return reply.SetWord(0, picture.wAutoFocusAdjustPosition);
    // The position goes into word 1, because byte 0 already carries the progress.
    case GetMoveFocusStatus: return reply.SetWord(1, picture.wAutoFocusAdjustPosition);
    case GetAutoAdjustProgress:
      // The setting changes only once the run is done; until then polls report the brightness as
      // it was. Autofocus below works the same way.
      if (done) edit().sPicture.wBrightness = best_brightness;
      return reply.SetWord(1, picture.wBrightness);
    case GetAutoFocusProgress:
      if (done) edit().sPicture.wAutoFocusAdjustPosition = best_focus;
      return reply.SetWord(1, picture.wAutoFocusAdjustPosition);
    case GetAutoFocusResult:
      return reply.AddBlock(DataId::AutoFocusResult, BytesOf(tsAUTO_FOCUS_RESULT{{1, {best_focus}}}));
    case GetWhiteBalanceProgress:
      // Stores the balance and sends it in one step. Before the run is done, the reply has no data
      // block.
      if (done) reply.AddBlock(DataId::None, BytesOf(EditSystem().sSetup.sWhiteBalance = best_white_balance));
      return;
    default: return;
  }
}

void SensorState::AnswerResults(const SensorRequest& request, SensorReply& reply) {
  switch (CommandOf(request)) {
    case GetVisionSensorData: return AnswerMonitoring(request.Byte(1), reply);
    case ClearHistory: Clear(summary); return Clear(histogram);
    case GetPictureLogCount: return reply.SetWord(0, picture_log.size());
    case GetPictureLogImage:
      // The count is one more than the last valid number: with 3 pictures, 2 is answered and 3
      // gets the error status.
      if (request.Word(0) >= picture_log.size()) {
        reply.status = kNoSuchImage;
        return;
      }
      return reply.AddBlock(DataId::LoggedImage,
                            BytesOf(picture_log[request.Word(0)])
                                .first(IsColor() ? sizeof(tsLOGGED_IMAGE_COLOR) : sizeof(tsLOGGED_IMAGE_MONO)));
    case ClearPictureLog: return picture_log.clear();
    case GetRegressionResult: return reply.AddBlock(DataId::RegisteredResult, BytesOf(regression_result));
    case GetToolRegressionResult: return reply.AddBlock(DataId::ShapeTuningTable, BytesOf(tuning_table));
    case GetSystemLog:
      // The block head announces separate entries here, while GetSystemLogNew sends the same bytes
      // as one element.
      return reply.AddBlock(DataId::SystemLog, SYSTEM_LOG_MAX_NUM, sizeof(tsVISIONSENSOR_SYSTEM_LOG),
                            BytesOf(event_log));
    case GetSystemLogNew: return reply.AddBlock(DataId::SystemLogNew, BytesOf(event_log));
    case GetPacketLog: reply.SetWord(0, packet_count); return reply.AddBlock(DataId::PacketLog, BytesOf(packet_log));
    default: return;
  }
}

void SensorState::AnswerMonitoring(uint32_t wanted, SensorReply& reply) {
  // The state is sent whether or not it was asked for. Other kinds must be both wanted and
  // offered.
  const uint32_t present = (wanted & offered_kinds) | MonitorMask::State;
  // Tells the receiver which blocks follow. They are added in a fixed order, whatever the order of
  // the bits.
  reply.SetByte(0, present);
  status.byVisionSensorState = mode;
  reply.AddBlock(DataId::SensorState, BytesOf(status));
  if (present & MonitorMask::Image) {
    reply.AddBlock(DataId::ImageSet,
                   BytesOf(image).first(IsColor() ? sizeof(tsIMAGE_SET_COLOR) : sizeof(tsIMAGE_SET_MONO)));
  }
  if (present & MonitorMask::RunningInfo) {
    // Every reply with running info counts as a new trigger, so two polls in a row do not return
    // the same result number.
    ++result.dwTriggerNo;
    result.byActiveBankNo = changes().byActiveBankNo;
    result.dwSensorSettingChangeCounter = bank_counters.at(result.byActiveBankNo);
    reply.AddBlock(DataId::RunningInfo, BytesOf(result));
  }
  if (present & MonitorMask::Summary) reply.AddBlock(DataId::Summary, BytesOf(summary));
  if (present & MonitorMask::Histogram) reply.AddBlock(DataId::Histogram, BytesOf(histogram));
}

void SensorState::AnswerBankList(int first, int count, SensorReply& reply) {
  // The entries start out zeroed, so a bank that does not exist shows up as unconfigured, with
  // just its change counter filled in.
  std::vector<tsBANK_LIST> list(count);
  for (int bank = first; bank < first + count; ++bank) {
    // Counted from `first`: when bank 5 alone is wanted, it goes into entry 0.
    tsBANK_LIST& entry = list[bank - first];
    entry.dwSensorSettingChangeCounter = bank_counters[bank];
    if (!banks_.contains(bank)) continue;
    const tsBANK_SETTING_COMMON& common = Bank(bank).sBankSettingCommon;
    entry.sBankName = common.sBankName;
    entry.sTriggerSetting = common.sTriggerSetting;
    entry.byConfiguredBank = common.byConfiguredBank;
    entry.byEnable = common.sMasterImage.byEnable;
    entry.sScreenArea = common.sPicture.sScreenArea;
    Copy(entry.abyOutPattern, common.abyOutPattern);
    std::ranges::transform(Bank(bank).asBankSettingVsa, entry.bySensorType,
                           [](const auto& tool) { return tool.sRegisterSetting.bySensorType; });
  }
  reply.AddBlock(DataId::BankList, count, sizeof(tsBANK_LIST),
                 {reinterpret_cast<const uint8_t*>(list.data()), count * sizeof(tsBANK_LIST)});
}

void SensorState::ConfirmBanks(uint32_t mask, bool store) {
  for (int bank = 0; bank < BANK_MAX_NUM; ++bank) {
    // Bit n stands for bank n: a mask of 5 confirms banks 0 and 2.
    if (!(mask >> bank & 1)) continue;
    if (store) {
      StoreBank(bank);
    } else {
      // Reverting has to copy before the stored version is erased. Without an edit there is
      // nothing set aside, and the bank keeps its contents. No counter moves, because the stored
      // settings have not changed.
      Copy(Bank(bank), StoredBank(bank));
      stored_banks_.erase(bank);
    }
  }
}

tsBANK_SETTING_ALL& SensorState::EditBank(int bank) {
  // try_emplace keeps a version that is already there. After two edits without a confirmation, a
  // revert thus goes back to the state before the first one.
  stored_banks_.try_emplace(bank, Bank(bank));
  return Bank(bank);
}

tsVISIONSENSOR_SYSTEM_SETTING& SensorState::EditSystem() {
  // As in EditBank, only the first edit since the last confirmation takes the copy.
  if (!stored_system_) stored_system_ = system;
  return system;
}

void SensorState::StoreBank(int bank) {
  // Erasing the version set aside is what makes the live bank the stored one.
  stored_banks_.erase(bank);
  ++bank_counters[bank];
  ++changes().dwAnySettingChangeCounter;
  // Storing bank 2 while bank 0 is active raises the counter of bank 2 and the overall one, but
  // not the active one, so a client can tell whether the running settings are affected.
  if (bank == changes().byActiveBankNo) ++changes().dwActiveSettingChangeCounter;
}
