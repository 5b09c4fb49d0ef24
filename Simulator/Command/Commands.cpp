/*
 * Serves the commands of the simulated sensor, each by a function that FindSimulatorCommand finds
 * in a table by its code. A function checks its parameters, has the ConfigManager read or change
 * the settings, and where needed brings the AlgorithmManager into line with the current bank.
 * Results travel back as reply data, as reply parameters, or both. Commands that take no bank
 * parameter and change a bank's settings work on the current one.
 */
#include "Simulator/Command/Commands.h"

#include <algorithm>
#include <tuple>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "Common/Records/Values.h"
#include "Simulator/Command/CommandCall.h"

namespace {

constexpr teERROR_CODE kDone = teERROR_CODE::None;
// The same code that CommandBase::Execute returns when a frame cannot be built or dispatched, so a
// caller cannot tell these cases apart by the status.
constexpr teERROR_CODE kBadParameter = teERROR_CODE::InvalidReply;

// The first parameter of the commands that read a list.
constexpr uint8_t kReadOne = 0;
constexpr uint8_t kReadAll = 1;

// Whatever the faults are, the caller learns only that there were some.
teERROR_CODE Answer(SettingFaults faults) { return faults ? teERROR_CODE::SimulatorRefusedSetting : kDone; }

// Looks up the current bank at each call, so after a switch it gives the new one.
const tsBANK_SETTING_ALL& CurrentBank(const CommandCall& call) {
  return call.config.GetBank(call.config.GetCurrentBank());
}

// Ends a command that has changed a whole bank. The vision library holds only the current one.
teERROR_CODE RefreshAlgorithm(CommandCall& call, size_t bank, SettingFaults faults = SettingFault::None) {
  // With faults, or for another bank, the algorithms keep what they have. A change to bank 3 while
  // bank 0 is current, for example, is only stored, and bank 3 is loaded when CmdSwitchBank makes
  // it current.
  if (!faults && bank == call.config.GetCurrentBank()) call.algorithms.UpdateFromBank(CurrentBank(call));
  return Answer(faults);
}

teERROR_CODE CmdVsaStateTransition(CommandCall& call) {
  const uint8_t mode = call.parameters.Byte(0);
  // All three parameters must be valid, though only the mode is kept.
  if (mode >= SensorMode::Count || call.parameters.Byte(1) >= SensorSubState::Count ||
      !IsValidModeFlags(call.parameters.Word(1))) {
    return kBadParameter;
  }
  call.config.SetState(mode);
  return kDone;
}

// There is no camera, so whatever is asked for, the state is all that comes.
teERROR_CODE CmdGetVisionSensorData(CommandCall& call) {
  if (call.parameters.Byte(0) > 1 || !IsValidMonitorRequestMask(call.parameters.Byte(1))) return kBadParameter;
  call.Reply(teCOMM_DATA_ID::SensorState,
             tsVISIONSENSOR_STATE{.byVisionSensorState = call.config.GetState(),
                                  .sSettingChangeInfo = call.config.GetSettingChangeInfo()});
  // Tells the receiver that of all it may have asked for, only the state is in the reply.
  call.reply_parameters.SetByte(0, MonitorMask::State);
  return kDone;
}

teERROR_CODE CmdGetSettingChangeInfo(CommandCall& call) {
  const tsSETTING_CHANGE_INFO info = call.config.GetSettingChangeInfo();
  // This answer goes into the reply parameters, so no reply head is set and no data follow.
  std::ranges::copy(BytesOf(info), WritableBytesOf(call.reply_parameters.cells).begin());
  return kDone;
}

teERROR_CODE CmdGetVisionsensorSystemSetting(CommandCall& call) {
  call.Reply(teCOMM_DATA_ID::SystemSetting, call.config.GetSystemSetting());
  return kDone;
}

teERROR_CODE CmdSetVisionsensorSystemSetting(CommandCall& call) {
  // Noted beforehand, because the system setting can bring another current bank with it. Only then
  // do the algorithms hold the wrong bank and need a refresh; otherwise the faults alone decide
  // the answer.
  const uint8_t bank_before = call.config.GetCurrentBank();
  const SettingFaults faults = call.config.SetSystemSetting(call.Request<tsVISIONSENSOR_SYSTEM_SETTING>());
  const uint8_t bank = call.config.GetCurrentBank();
  return bank == bank_before ? Answer(faults) : RefreshAlgorithm(call, bank, faults);
}

teERROR_CODE CmdGetBankSetting(CommandCall& call) {
  const uint8_t bank = call.parameters.Byte(0);
  if (!IsBankSlot(bank)) return kBadParameter;
  call.Reply(teCOMM_DATA_ID::BankSetting, call.config.GetBank(bank));
  return kDone;
}

teERROR_CODE CmdSetBankSetting(CommandCall& call) {
  const uint8_t bank = call.parameters.Byte(0);
  if (!IsBankSlot(bank)) return kBadParameter;
  // The bank is stored while the arguments are evaluated, so RefreshAlgorithm already reads the
  // new contents. The commands below that pass a ConfigManager call in the same way rely on this
  // too.
  return RefreshAlgorithm(call, bank, call.config.SetBankSetting(call.Request<tsBANK_SETTING_ALL>(), bank));
}

// Works in two directions on the banks whose bits are set in the mask: Store confirms them, and
// the other accepted mode restores them. Confirming is not followed by a refresh of the
// algorithms.
teERROR_CODE CmdStartConfirmBankSetting(CommandCall& call) {
  const uint32_t bank_mask = call.parameters.Dword(0);
  const uint8_t mode = call.parameters.Byte(4);
  if (call.parameters.Byte(5) > 1 || RecordError(mode > ToByte(ConfirmMode::Store))) return kBadParameter;
  if (mode == ToByte(ConfirmMode::Store)) {
    call.config.ConfirmBanks(bank_mask, call.parameters.Dword(2));
    return kDone;
  }
  const SettingFaults faults = call.config.RestoreBanks(bank_mask);
  const uint8_t bank = call.config.GetCurrentBank();
  // A refresh is due only if the current bank was among those restored. With mask 5, which names
  // banks 0 and 2, bank 2 gives (5 >> 2) & 1 = 1 and is refreshed, while bank 1 gives 0.
  return (bank_mask >> bank) & 1 ? RefreshAlgorithm(call, bank, faults) : Answer(faults);
}

teERROR_CODE CmdGetBankEnableFlag(CommandCall& call) {
  uint32_t bank_mask = 0;
  for (size_t bank = 0; bank < BANK_MAX_NUM; ++bank) {
    // Bit n stands for bank n, so if only banks 0 and 3 are configured the mask is 9.
    if (call.config.GetBank(bank).sBankSettingCommon.byConfiguredBank) bank_mask |= 1u << bank;
  }
  call.reply_parameters.SetDword(0, bank_mask);
  return kDone;
}

teERROR_CODE CmdGetBankList(CommandCall& call) {
  // Both forms reply under the same data ID, and the element count in the head tells a full list
  // from a single entry. The second parameter is looked at only for a single entry.
  if (call.parameters.Byte(0) == kReadAll) {
    const std::span list = call.MakeReply<tsBANK_LIST, BANK_MAX_NUM>(teCOMM_DATA_ID::BankList);
    for (size_t bank = 0; bank < list.size(); ++bank) call.config.GetBankSummary(bank, list[bank]);
    return kDone;
  }
  const uint8_t bank = call.parameters.Byte(1);
  // Reading all has been dealt with above, so anything but kReadOne is an unknown selection, which
  // is recorded as well as refused.
  if (RecordError(call.parameters.Byte(0) != kReadOne) || !IsBankSlot(bank)) return kBadParameter;
  call.config.GetBankSummary(bank, call.MakeReply<tsBANK_LIST>(teCOMM_DATA_ID::BankList).front());
  return kDone;
}

teERROR_CODE CmdSwitchBank(CommandCall& call) {
  const uint8_t bank = call.parameters.Byte(0);
  if (!IsBankSlot(bank)) return kBadParameter;
  // Switching to the bank that is already current succeeds without touching the settings or the
  // algorithms.
  if (bank == call.config.GetCurrentBank()) return kDone;
  return RefreshAlgorithm(call, bank, call.config.SwitchBank(bank));
}

teERROR_CODE CmdCopyBankSetting(CommandCall& call) {
  const uint8_t source = call.parameters.Byte(0);
  const uint8_t target = call.parameters.Byte(1);
  if (!IsBankSlot(source) || !IsBankSlot(target)) return kBadParameter;
  // Only the target has changed, so it alone decides whether the algorithms need a refresh. The
  // source may be the current bank without causing one.
  return RefreshAlgorithm(call, target, call.config.CopyBankSetting(source, target));
}

teERROR_CODE CmdDeleteBankSetting(CommandCall& call) {
  const uint8_t bank = call.parameters.Byte(0);
  if (!IsBankSlot(bank)) return kBadParameter;
  call.config.DeleteBank(bank);
  // Deleting reports no faults. If the bank is the current one, the algorithms must still be
  // refreshed, or they would go on working with the deleted contents.
  return RefreshAlgorithm(call, bank);
}

teERROR_CODE CmdChangeBankName(CommandCall& call) {
  const uint8_t bank = call.parameters.Byte(0);
  if (!IsBankSlot(bank)) return kBadParameter;
  // A name has no bearing on the algorithms here, so nothing is refreshed.
  call.config.ChangeBankName(call.Request<tsBANK_NAME>(), bank);
  return kDone;
}

teERROR_CODE CmdMoveFocusPosition(CommandCall& call) {
  // The position can be moved only with automatic focus; any other kind is refused before anything
  // is stored.
  if (call.config.GetAutoFocus() != FocusKind::Auto) return teERROR_CODE::FocusIsFixed;
  return Answer(call.config.SetFocusPosition(call.parameters.Word(1), call.config.GetCurrentBank()));
}

// Without a camera it only changes what the bank holds, so that the picture settings that follow carry the same level.
teERROR_CODE CmdSetBrightLevel(CommandCall& call) {
  return Answer(call.config.SetBrightness(call.parameters.Word(0), call.config.GetCurrentBank()));
}

// Without a camera, nothing but the focus position can change.
teERROR_CODE CmdSetPictureSetting(CommandCall& call) {
  // Gathers what must stay the same into a tuple of references, so that two pictures can be
  // compared in one expression. The focus position is left out, being the one value that may
  // differ. A field added here becomes one that a request cannot change.
  const auto fixed_part = [](const tsPICTURE_SETTING& picture) {
    const tsRECT_AREA& area = picture.sScreenArea.sArea;
    return std::tie(picture.wBrightness, picture.byBrightnessMode, picture.byInternalLight, picture.byLightingMode,
                    picture.byDoubleZoom, picture.sScreenArea.byMaximizeArea, area.wCx, area.wCy, area.wWidth,
                    area.wHeight, picture.byColorFilterKind);
  };
  const auto& wanted = call.Request<tsPICTURE_SETTING>();
  // One differing field refuses the whole request: with another brightness, say, a new focus
  // position is not stored either.
  if (fixed_part(wanted) != fixed_part(CurrentBank(call).sBankSettingCommon.sPicture)) return kBadParameter;
  return Answer(call.config.SetFocusPosition(wanted.wAutoFocusAdjustPosition, call.config.GetCurrentBank()));
}

teERROR_CODE CmdSetLightAdjustSetting(CommandCall& call) {
  const SettingFaults faults =
      call.config.SetLightAdjust(call.Request<tsLIGHT_ADJUST_SETTING>(), call.config.GetCurrentBank());
  // Needs only the light adjustment renewed, not the whole bank, and only if the setting was taken
  // without faults.
  if (!faults) call.algorithms.RefreshLightAdjust(CurrentBank(call));
  return Answer(faults);
}

teERROR_CODE CmdSetVsaSetting(CommandCall& call) {
  const uint8_t bank = call.config.GetCurrentBank();
  const uint8_t vsa = call.parameters.Byte(0);
  if (!IsVsaSlot(vsa)) return kBadParameter;
  // The second parameter says which part of the VSA is sent, and with it which record the
  // request's data are read as. Only a whole VSA is passed on to the algorithms; the operation and
  // the name change nothing but the stored settings.
  switch (call.parameters.Byte(1)) {
    case VsaPart::Whole: {
      const SettingFaults faults = call.config.SetVsa(call.Request<tsBANK_SETTING_VSA>(), bank, vsa);
      if (!faults) call.algorithms.UpdateFromBank(CurrentBank(call), vsa);
      return Answer(faults);
    }
    case VsaPart::Operation:
      return Answer(call.config.SetVsaOperation(call.Request<tsSENSOROPERATIONSETTINGDETAIL>(), bank, vsa));
    case VsaPart::Name:
      call.config.SetVsaName(call.Request<char[MAX_SENSOR_NAME_STR_LENGTH]>(), bank, vsa);
      return kDone;
    default: return kBadParameter;
  }
}

teERROR_CODE CmdDeleteVsaSetting(CommandCall& call) {
  const uint8_t vsa = call.parameters.Byte(0);
  if (!IsVsaSlot(vsa)) return kBadParameter;
  call.config.DeleteVsa(call.config.GetCurrentBank(), vsa);
  // Deleting reports no faults, so the refresh is unconditional. It must come after the deletion,
  // as it reads the VSA from the bank.
  call.algorithms.UpdateFromBank(CurrentBank(call), vsa);
  return kDone;
}

teERROR_CODE CmdSetShapeSensorScore(CommandCall& call) {
  const uint8_t vsa = call.parameters.Byte(0);
  if (!IsVsaSlot(vsa)) return kBadParameter;
  return Answer(call.config.SetShapeScore(call.parameters.Word(1), call.config.GetCurrentBank(), vsa));
}

teERROR_CODE CmdSetAreaSensorScore(CommandCall& call) {
  const uint8_t vsa = call.parameters.Byte(0);
  const uint8_t threshold_type = call.parameters.Byte(1);
  // The type is checked here, while the two limits go to the ConfigManager as they are and come
  // back as faults if it objects.
  if (!IsVsaSlot(vsa) || threshold_type > ThresholdType::UpTo999) return kBadParameter;
  return Answer(call.config.SetAreaScore(threshold_type, call.parameters.Dword(1), call.parameters.Dword(2),
                                         call.config.GetCurrentBank(), vsa));
}

teERROR_CODE CmdGetRegistStatus(CommandCall& call) {
  call.Reply(teCOMM_DATA_ID::RegStatus, call.algorithms.GetRegistStatus());
  return kDone;
}

teERROR_CODE CmdGetOutlineInfo(CommandCall& call) {
  const tsOUTLINE_INFO& outlines = call.algorithms.GetOutlineInfo();
  const uint8_t selection = call.parameters.Byte(0);
  const uint8_t vsa = call.parameters.Byte(1);
  // The selection is sent back because all outlines and a single one share a data ID. For a
  // selection that is refused below, it does not reach the caller, as Execute then returns the
  // status alone.
  call.reply_parameters.SetByte(0, selection);
  if (selection == kReadAll) {
    call.Reply(teCOMM_DATA_ID::OutlineInfo, outlines);
    return kDone;
  }
  if (RecordError(selection != kReadOne) || !IsVsaSlot(vsa)) return kBadParameter;
  call.Reply(teCOMM_DATA_ID::OutlineInfo, outlines.asRoundedDispShapeCoordinatePoints[vsa]);
  return kDone;
}

teERROR_CODE CmdGetOutlineInfoBinary(CommandCall& call) {
  call.Reply(teCOMM_DATA_ID::OutlineInfoBinary, call.algorithms.GetOutlineInfoBinary());
  return kDone;
}

teERROR_CODE CmdReqRegression(CommandCall& call) {
  // Refers to the request's data inside the shared frame, where a reply would overwrite them. The
  // inspection must therefore be finished with the image before any reply is made; this command
  // makes none.
  const tuIMAGE_SET& image = call.Request<tsREGRESSION_IMAGE>().sImageSet;
  if (ConfigManager::CheckRegressionImage(image)) return kBadParameter;
  // The outcome stays with the algorithms until CmdGetRegressionResult asks for it.
  call.algorithms.Inspect(call.config.GetCurrentBank(), CurrentBank(call), image);
  return kDone;
}

teERROR_CODE CmdGetRegressionResult(CommandCall& call) {
  call.Reply(teCOMM_DATA_ID::RegisteredResult, tsREGRESSION_RESULT{.sAttr = call.algorithms.GetRegressionResult()});
  return kDone;
}

// A command can be found only if it is listed here. The search takes the first match, so a code
// listed twice would never reach its second function.
constexpr CommandBase kCommands[] = {
    {teCOMMAND_CODE::GetOutlineInfo, CmdGetOutlineInfo},
    {teCOMMAND_CODE::GetOutlineInfoBinary, CmdGetOutlineInfoBinary},
    {teCOMMAND_CODE::VsaStateTransition, CmdVsaStateTransition},
    {teCOMMAND_CODE::GetVisionSensorData, CmdGetVisionSensorData},
    {teCOMMAND_CODE::GetSettingChangeInfo, CmdGetSettingChangeInfo},
    {teCOMMAND_CODE::GetVisionsensorSystemSetting, CmdGetVisionsensorSystemSetting},
    {teCOMMAND_CODE::GetBankSetting, CmdGetBankSetting},
    {teCOMMAND_CODE::StartConfirmBankSetting, CmdStartConfirmBankSetting},
    {teCOMMAND_CODE::SetVisionsensorSystemSetting, CmdSetVisionsensorSystemSetting},
    {teCOMMAND_CODE::SetBankSetting, CmdSetBankSetting},
    {teCOMMAND_CODE::SetVsaSetting, CmdSetVsaSetting},
    {teCOMMAND_CODE::DeleteVsaSetting, CmdDeleteVsaSetting},
    {teCOMMAND_CODE::SetShapeSensorScore, CmdSetShapeSensorScore},
    {teCOMMAND_CODE::MoveFocusPosition, CmdMoveFocusPosition},
    {teCOMMAND_CODE::SetBrightLevel, CmdSetBrightLevel},
    {teCOMMAND_CODE::SetPictureSetting, CmdSetPictureSetting},
    {teCOMMAND_CODE::SetLightAdjustSetting, CmdSetLightAdjustSetting},
    {teCOMMAND_CODE::GetRegistStatus, CmdGetRegistStatus},
    {teCOMMAND_CODE::ReqRegression, CmdReqRegression},
    {teCOMMAND_CODE::GetRegressionResult, CmdGetRegressionResult},
    {teCOMMAND_CODE::GetBankEnableFlag, CmdGetBankEnableFlag},
    {teCOMMAND_CODE::GetBankList, CmdGetBankList},
    {teCOMMAND_CODE::SwitchBank, CmdSwitchBank},
    {teCOMMAND_CODE::CopyBankSetting, CmdCopyBankSetting},
    {teCOMMAND_CODE::DeleteBankSetting, CmdDeleteBankSetting},
    {teCOMMAND_CODE::ChangeBankName, CmdChangeBankName},
    {teCOMMAND_CODE::SetAreaSensorScore, CmdSetAreaSensorScore},
};

}  // namespace

const CommandBase* FindSimulatorCommand(teCOMMAND_CODE code) {
  const CommandBase* command = std::ranges::find(kCommands, code, &CommandBase::code);
  // An unknown code is recorded and gives null, which the caller has to test for. The pointer
  // returned otherwise refers to the constant table and stays valid for the whole run.
  return RecordError(command == std::end(kCommands)) ? nullptr : command;
}
