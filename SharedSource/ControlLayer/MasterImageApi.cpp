/*
 * Edits the picture size, the master image and the light adjustment of the current bank, and sends
 * the outcome to the sensor. An edit is made in the model under a Rollback, which puts the old
 * contents back on every return that has not kept the new ones, and they are kept only once the
 * sensor has taken them. A master that registers also leaves the bank before it as a snapshot,
 * from which qtxRestoreMaster works.
 */
#include "SharedSource/ControlLayer/MasterImageApi.h"

#include <algorithm>
#include <optional>

#include "Common/Bytes.h"
#include "Common/TerminalCommon.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/Rollback.h"
#include "SharedSource/ControlLayer/SensorCorrections.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"
#include "SharedSource/ControlLayer/VsaEditing.h"
#include "SharedSource/DataIO/Draw/ArrangeSearchRegion.h"
#include "SharedSource/DataIO/Draw/ArrangeVsaRegion.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/GUIData.h"
#include "SharedSource/DataIO/Model/ImageSet.h"
#include "SharedSource/DataIO/Model/MonitorData.h"

namespace {

// Sizes must be whole multiples of kPixel, but a centre may lie on half of one: an area three
// kPixel wide that starts at 0 has its centre at 1.5 kPixel. Both ends of each range are allowed,
// and the values are narrowed to 16 bits only after the check.
std::optional<tsRECT_AREA> CheckedArea(const tsPOINT& center, const tsSIZE& size) {
  const auto fits = [](int32_t value, int32_t step, int32_t min, int32_t max) {
    return value % step == 0 && value >= min && value <= max;
  };
  if (!fits(center.lX, kPixel / 2, SCREEN_AREA_CENTER_X_MIN, SCREEN_AREA_CENTER_X_MAX) ||
      !fits(center.lY, kPixel / 2, SCREEN_AREA_CENTER_Y_MIN, SCREEN_AREA_CENTER_Y_MAX) ||
      !fits(size.lCx, kPixel, SCREEN_AREA_WIDTH_MIN, SCREEN_AREA_WIDTH_MAX) ||
      !fits(size.lCy, kPixel, SCREEN_AREA_HEIGHT_MIN, SCREEN_AREA_HEIGHT_MAX)) {
    return std::nullopt;
  }
  return tsRECT_AREA{static_cast<uint16_t>(center.lX), static_cast<uint16_t>(center.lY),
                     static_cast<uint16_t>(size.lCx), static_cast<uint16_t>(size.lCy)};
}

Result MaximizePictureSize() {
  if (CurrentPicture().sScreenArea.byMaximizeArea) return Result::Ok;
  return Controller().DrawControl().AdjustPictureSizeArea(AreaAdjustment::Maximize);
}

Result ChangePictureSize(const tsRECT_AREA& area) {
  CurrentPicture().sScreenArea.sArea = area;
  // The new area is stored by now, which is all that a picture not maximised needs. Otherwise the
  // Restore adjustment follows, and it has to come after the store.
  if (!CurrentPicture().sScreenArea.byMaximizeArea) return Result::Ok;
  return Controller().DrawControl().AdjustPictureSizeArea(AreaAdjustment::Restore);
}

Result FitMaximizedAreasToPicture() {
  for (int vsa = 0; vsa < VSA_MAX_NUM; ++vsa) {
    const tsBANK_SETTING_VSA& tool = CurrentVsa(vsa);
    if (!HasMaximizedArea(tool)) continue;
    const Result result = IsPatternVsa(tool.sRegisterSetting.bySensorType)
                              ? ArrangeSearchRegion_SetToPictureArea(ArrangeSearch_GetContext(vsa).value())
                              : ArrangeVsaRegion_SetAreaRegionToPicture(ArrangeVsa_GetContext(vsa).value());
    // The tools before this one have been changed already, and the caller's Rollback takes them
    // back.
    if (Failed(result)) return result;
  }
  return Result::Ok;
}

// An image holds only the pixels of its picture-size area, while a master always has the whole frame.
bool TakeAsMaster(const tuIMAGE_SET& image) {
  tsMASTER_IMAGE_SET& planes = CurrentCommon().sMasterImage.sMasterImageSet;
  if (!DrawCore_ExpandImageSet(SensorCameraKind(), image, planes)) return false;
  // Without a colour sensor the colour plane gets a fixed content, 255 in every byte, whatever the
  // expansion left there.
  if (!CommData_IsColorSensor()) std::ranges::fill(planes.uColor.abyImageBuffer, UINT8_MAX);
  CurrentCommon().sMasterImage.byEnable = true;
  return true;
}

// What was erased and picked belongs to the old master image.
Result ResetTaughtDetails() {
  for (int vsa = 0; vsa < VsaCount(); ++vsa) {
    tsSENSORREGISTERSETTING& setting = CurrentVsa(vsa).sRegisterSetting;
    // Area tools lose their extracted colours and pattern tools their eraser mask, while tools of
    // other types stay as they are.
    if (IsAreaVsa(setting.bySensorType)) Clear(setting.sArea.sAreaTuningConfig.sAreaExtractHsvSettings);
    if (!IsPatternVsa(setting.bySensorType)) continue;
    if (const Result result = Controller().DrawControl().ResetEraserMask(vsa); Failed(result)) return result;
  }
  return Result::Ok;
}

// The renderer does not compare images, so it must be told.
Result KeepNewMaster(Rollback<tsBANK_SETTING_ALL>& bank) {
  bank.Keep();
  DataChangeObserver_BankSettingReceived.Set();
  DataChangeObserver_PatternChanged.Set();
  return Result::Ok;
}

}  // namespace

Result qtxSetPictureSize(uint32_t set, uint32_t maximize, const tsPOINT& center, const tsSIZE& size) {
  const auto area = CheckedArea(center, size);
  // Without `set` the area is ignored, even a bad one. With it the area must be valid even when
  // maximising, which does not use it.
  if (RecordError(set && !area)) return Result::InvalidArgument;
  if (const Refusal refusal = RequireIdle(StateSet::SettingOrAdjust)) return *refusal;
  // A free area is taken as it is, so it may leave a maximised tool or the light adjustment behind.
  const CorrectionWatch corrections(CommData_CurrentBank);
  Rollback bank(CommData_CurrentBank, GUIData_BankRollback);
  if (set) {
    if (const Result result = maximize ? MaximizePictureSize() : ChangePictureSize(*area); Failed(result)) {
      return result;
    }
  }
  // The watch was made before the edit and is asked before the send, so a bank that it objects to
  // never reaches the sensor, and this return undoes the edit.
  if (RecordError(corrections.Found())) return Result::InvalidArgument;
  // Without `set` the unchanged bank is sent, which gives the sensor back the model's size after
  // qtxSetTemporaryPictureSizeMaximized.
  return bank.KeepIf(SendRunningBank());
}

Result qtxSetTemporaryPictureSizeMaximized() {
  if (const Refusal refusal = RequireIdle(StateSet::SettingOrAdjust)) return *refusal;
  // The bank is sent while the return value is worked out, before this object is destroyed. So the
  // sensor gets the maximised size, while the model falls back to the old one.
  const Rollback never_kept(CommData_CurrentBank, GUIData_BankRollback);
  const Result result = MaximizePictureSize();
  return Failed(result) ? result : SendRunningBank();
}

Result qtxSetPictureSizeForce(uint32_t maximize, const tsPOINT& center, const tsSIZE& size, uint32_t fit_vsas) {
  const auto area = CheckedArea(center, size);
  if (RecordError(!area)) return Result::InvalidArgument;
  if (const Refusal refusal = RequireIdle(StateSet::SettingOrAdjust)) return *refusal;
  const CorrectionWatch corrections(CommData_CurrentBank);
  Rollback bank(CommData_CurrentBank, GUIData_BankRollback);
  // Area and flag are written directly, without AdjustPictureSizeArea. They must be set before the
  // tools are fitted, since the fitting goes by the picture area.
  CurrentPicture().sScreenArea.sArea = *area;
  CurrentPicture().sScreenArea.byMaximizeArea = static_cast<uint8_t>(maximize);
  if (const Result result = fit_vsas ? FitMaximizedAreasToPicture() : Result::Ok; Failed(result)) return result;
  if (RecordError(corrections.Found())) return Result::InvalidArgument;
  return bank.KeepIf(SendRunningBank());
}

Result qtxSetMaster(uint32_t* rolled_back, uint32_t source, int16_t history_index) {
  const bool live = source == ToByte(DisplaySource::LiveImage);
  const bool logged = source == ToByte(DisplaySource::HistoryImage);
  if (RecordError(!rolled_back || !(live || logged))) return Result::InvalidArgument;
  if (RecordError(logged && (history_index < 0 || history_index >= kHistoryImageCount))) return Result::InvalidArgument;
  *rolled_back = false;
  if (const Refusal refusal = RequireConnected()) return *refusal;
  // A live image needs a base state, while a history image only needs that no command is running.
  if (const Refusal refusal = live ? RequireState(StateSet::Base) : RequireNoCommand()) return *refusal;

  Rollback bank(CommData_CurrentBank, GUIData_BankRollback);
  const tuIMAGE_SET* image = live ? &CommData_MonitorData.image.Current() : FindHistoryImageSet(history_index);
  // A missing image and one that cannot be expanded end alike, before anything is sent.
  if (RecordError(!image || !TakeAsMaster(*image))) return Result::NotAllowed;
  if (const Result result = ResetTaughtDetails(); Failed(result)) return result;
  if (const Result result = SendRunningBank(); Failed(result)) return result;

  const Result status = Report(Sensor().GetRegistStatus());
  // With the link gone the old bank cannot be sent again, so only the model is put back, by the
  // Rollback.
  if (status == Result::NotConnected) return status;
  *rolled_back = !Failed(status) && HasFailedRegistration();
  // Status read and no failed registration: the master is kept. Status read with a failed one:
  // `rolled_back` is 1 and the old bank goes out again. Status not read, though still connected:
  // the old bank goes out as well, but `rolled_back` stays 0.
  if (!Failed(status) && !*rolled_back) {
    // Taking back returns to the master before this one, so only a master that the sensor has taken replaces it.
    Copy(GUIData_MasterSnapshot, bank.saved());
    // The number goes with the snapshot, so that qtxRestoreMaster can refuse it in another bank.
    GUIData_MasterSnapshotBank = RunningBankNumber();
    return KeepNewMaster(bank);
  }
  // Restored here rather than on return, because the send below must carry the old bank.
  bank.Restore();
  const Result resent = SendRunningBank();
  // Refused even when the old bank was sent successfully, since the new master was not kept.
  return Failed(resent) ? resent : Result::Refused;
}

Result qtxRestoreMaster() {
  if (const Refusal refusal = RequireIdle(StateSet::Setting)) return *refusal;
  // Another bank's tools would replace those of this one.
  if (RecordError(GUIData_MasterSnapshotBank != RunningBankNumber())) return Result::NotAllowed;
  Rollback bank(CommData_CurrentBank, GUIData_BankRollback);
  // The master and the tools come back together, while the other common settings keep their
  // current values. The snapshot is not changed, so a second call restores the same master.
  Copy(CurrentCommon().sMasterImage, GUIData_MasterSnapshot.sBankSettingCommon.sMasterImage);
  Copy(bank->asBankSettingVsa, GUIData_MasterSnapshot.asBankSettingVsa);
  const Result result = SendRunningBank();
  return Failed(result) ? result : KeepNewMaster(bank);
}

Result qtxSetLightAdjust(uint32_t update, uint32_t enable, const tsPOINT& center, const tsSIZE& size) {
  const auto area = CheckedArea(center, size);
  if (RecordError(update && !area)) return Result::InvalidArgument;
  if (const Refusal refusal = RequireIdle(StateSet::Setting)) return *refusal;
  if (RecordError(!HasMasterImage())) return Result::NotAllowed;
  const CorrectionWatch corrections(CommData_CurrentBank);
  // Covers the light adjustment alone, as only that setting is sent below. Without `update` it is
  // sent as it stands.
  Rollback light(CurrentCommon().sLightAdjust);
  if (update) {
    light->byEnable = enable != 0;
    light->sArea = *area;
  }
  if (RecordError(corrections.Found())) return Result::InvalidArgument;
  const Result result = light.KeepIf(Report(Sensor().SetLightAdjustSetting()));
  // The setting is kept by now, so a failure to read the status is reported but does not undo it.
  return Failed(result) ? result : Report(Sensor().GetRegistStatus());
}

Result qtxSetLightAdjustLiveImageAll(uint32_t on) {
  // Changes the view state only, so it needs no sensor and sends nothing.
  GUIData_ViewState.live_light_adjust = NarrowU32ToU8(on) != 0;
  return Result::Ok;
}

Result qtxGetOutlineInfo(uint32_t vsa_outlines, int16_t vsa) {
  if (RecordError(vsa_outlines > TRUE)) return Result::InvalidArgument;
  // The tool number counts only when tool outlines are asked for, and kNoVsa then stands for
  // reading them all.
  if (RecordError(vsa_outlines && vsa != kNoVsa && !IsValidVsaIndex(vsa))) return Result::InvalidArgument;
  if (const Refusal refusal = RequireIdle(StateSet::RunOrSetting)) return *refusal;
  if (RecordError(!HasMasterImage())) return Result::NotAllowed;
  if (!vsa_outlines) return Report(Sensor().GetOutlineInfoBinary());
  return Report(vsa == kNoVsa ? Controller().ReadVsaOutlines() : Sensor().GetOutlineInfo(false, vsa));
}

Result qtxGetRegistStatus() {
  // Asks for a connection alone, so unlike qtxGetOutlineInfo it also works while a command is
  // running.
  if (const Refusal refusal = RequireConnected()) return *refusal;
  return Report(Sensor().GetRegistStatus());
}
