/*
 * Teaches the vision library a bank's master image, light adjustment and tools, then has it judge
 * images with them. UpdateFromBank comes first: Inspect only uses the registrations and never
 * makes them, so both must be given the same bank settings. Images travel as descriptors that hold
 * pointers, into the caller's records or into work_image_, so whatever they point to must stay
 * alive while they are used. The library's answers end up in status_, outlines_, edges_ and
 * result_, which the getters hand out by reference and later calls overwrite.
 */
#include "Simulator/Manager/AlgorithmManager.h"

#include <algorithm>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "Common/Records/Values.h"
#include "SharedSource/DataIO/Model/ImageSet.h"
#include "Simulator/Manager/ResultSummary.h"
#include "VisionAlgorithms/Core/WorkImage.h"
#include "VisionAlgorithms/LightAdjust.h"
#include "VisionAlgorithms/SimAlgo.h"

namespace {

// The default argument is evaluated at the call, so the error record names the caller's line and
// not this helper's.
void ExpectOk(VisionResult result, std::source_location where = std::source_location::current()) {
  RecordError(result != VisionResult::Ok, where);
}

// A descriptor has no read-only form, but the library writes only to what it is given as a destination.
tsIMAGEIMPORTEXPORT MakeImageDescriptor(const tsRECT_AREA& area, const uint8_t* pixels) {
  return {true, const_cast<uint8_t*>(pixels), {area.wWidth, area.wHeight}, {area.wCx, area.wCy}};
}

// Registration and use both take their parameters from here, so area and brightness mode agree as
// long as the bank is unchanged in between.
tsLIGHTADJUSTPARAM LightAdjustToRect(const tsBANK_SETTING_COMMON& common) {
  const tsRECT_AREA& area = common.sLightAdjust.sArea;
  return {{area.wWidth, area.wHeight}, {area.wCx, area.wCy}, common.sPicture.byBrightnessMode};
}

bool HasTools(const tsBANK_SETTING_ALL& bank) {
  return std::ranges::any_of(bank.asBankSettingVsa, [](const tsBANK_SETTING_VSA& tool) {
    return tool.sRegisterSetting.bySensorType != VsaType::None;
  });
}

}  // namespace

// The library's registrations do not belong to this object, so those of an earlier one are cleared
// before the first bank arrives.
AlgorithmManager::AlgorithmManager(uint8_t camera_kind) : camera_kind_(camera_kind) { ResetAlgorithm(); }

void AlgorithmManager::UpdateFromBank(const tsBANK_SETTING_ALL& bank) {
  // Also without a master, or images would still be corrected to the brightness of the previous bank's.
  RefreshLightAdjust(bank);
  // Must come second: without a master it clears the whole status, and so also a refusal that the
  // light adjustment has just noted.
  RegisterAll(bank);
}

// The master image is not handed over again, so after a change of the master the other overload is
// needed.
void AlgorithmManager::UpdateFromBank(const tsBANK_SETTING_ALL& bank, size_t vsa) {
  RefreshLightAdjust(bank);
  RegisterTool(vsa, bank.asBankSettingVsa[vsa].sRegisterSetting);
}

void AlgorithmManager::RefreshLightAdjust(const tsBANK_SETTING_ALL& bank) {
  const tsBANK_SETTING_COMMON& common = bank.sBankSettingCommon;
  // A switched-off light adjustment counts as Ok without asking the library, which also clears an
  // earlier refusal from the status.
  const VisionResult result = common.sLightAdjust.byEnable
                                  ? LightAdjust_Register(MakeMasterDescriptors(bank).mono, LightAdjustToRect(common))
                                  : VisionResult::Ok;
  // A refusal is an ordinary outcome that the status reports. After any other failure, the error
  // is recorded and the status keeps its previous value.
  if (RecordError(result != VisionResult::Ok && result != VisionResult::LightAdjustRefused)) return;
  status_.dwRegStatusMasterImg = result == VisionResult::Ok ? 0 : MasterRegStatus::LightAdjustRefused;
}

void AlgorithmManager::Inspect(uint8_t bank_index, const tsBANK_SETTING_ALL& bank, const tuIMAGE_SET& image) {
  // Cleared before anything else, so that a tool without an answer shows zeros and not its result
  // from the previous image.
  Clear(result_);
  if (!HasTools(bank)) return;

  const tsBANK_SETTING_COMMON& common = bank.sBankSettingCommon;
  const Planes work = CopyImageCropped(image, common.sPicture.sScreenArea.sArea);
  // Works in place: the cropped grey image is both source and destination, and the tools then see
  // the adjusted pixels. The caller's image stays as it was.
  if (common.sLightAdjust.byEnable) {
    ExpectOk(LightAdjust_Apply(work.mono, work.mono, LightAdjustToRect(common), result_.wLightAdjustCoefficient));
  }
  RunInspection(bank, work);
  // Has to follow the run, because it is handed the result record that the run fills.
  sim::BuildResultSummary(bank, result_);
  sim::CopySettingsSnapshot(bank, result_.sSettingInfo);
  result_.byActiveBankNo = bank_index;
}

// For a camera of another kind than Color, the colour descriptor stays empty. Its bExist is then
// false, which CopyImageCropped uses to skip the colour copy.
AlgorithmManager::Planes AlgorithmManager::MakeDescriptors(const tsRECT_AREA& area, const tuCOLOR_IMAGE& color,
                                                           const tuMONO_IMAGE& mono) const {
  Planes planes = {.mono = MakeImageDescriptor(area, mono.abyImageBuffer)};
  if (camera_kind_ == CameraKind::Color) planes.color = MakeImageDescriptor(area, color.abyImageBuffer);
  return planes;
}

AlgorithmManager::Planes AlgorithmManager::MakeMasterDescriptors(const tsBANK_SETTING_ALL& bank) const {
  const tsMASTER_IMAGE_SET& master = bank.sBankSettingCommon.sMasterImage.sMasterImageSet;
  return MakeDescriptors(kWholeImageArea, master.uColor, master.uMono);
}

void AlgorithmManager::ResetAlgorithm() {
  SimAlgo_ClearRegistrations();
  SimAlgo_ClearImages();
  Clear(status_);
  Clear(outlines_);
}

// The master goes first because tools are learned from it; the library answers NoMasterImage to a
// tool that comes too early.
void AlgorithmManager::RegisterAll(const tsBANK_SETTING_ALL& bank) {
  if (!bank.sBankSettingCommon.sMasterImage.byEnable) return ResetAlgorithm();
  SetMasterImages(MakeMasterDescriptors(bank));
  for (size_t vsa = 0; vsa < VSA_MAX_NUM; ++vsa) RegisterTool(vsa, bank.asBankSettingVsa[vsa].sRegisterSetting);
}

void AlgorithmManager::SetMasterImages(const Planes& master) {
  ExpectOk(SimAlgo_SetMasterImages(&master.color, &master.mono));
  // The edge images are derived from the master, so they are fetched anew whenever it is set. The
  // sensitivity serves as the index, and Last is included.
  for (uint8_t sensitivity = 0; sensitivity <= EdgeSensitivity::Last; ++sensitivity) {
    ExpectOk(SimAlgo_GetEdgeImage(edges_.as1PixelMapTo1BitBinaryImage[sensitivity], sensitivity));
  }
}

void AlgorithmManager::RegisterTool(size_t vsa, const tsSENSORREGISTERSETTING& setting) {
  const uint8_t type = setting.bySensorType;
  tsROUNDEDDISPSHAPECOORDINATEPOINTS& outline = outlines_.asRoundedDispShapeCoordinatePoints[vsa];
  // Cleared before the outcome is known, so a failed tool or one without a pattern does not keep
  // the outline of its predecessor.
  Clear(outline);
  if (type == VsaType::None) return UnregisterTool(vsa, RegStatus::Ok);

  uint16_t& status = status_.awRegStatusSensor[vsa];
  // A weak model or an empty reference only sets a status; the slot is not unregistered. Full
  // memory is an expected answer, so it gives Failed without an error record.
  switch (const VisionResult result = SimAlgo_RegisterTool(setting, vsa)) {
    case VisionResult::Ok: status = RegStatus::Ok; break;
    case VisionResult::WeakModel: status = RegStatus::WeakPattern; break;
    case VisionResult::EmptyReference: status = RegStatus::EmptyArea; break;
    case VisionResult::MemoryFull: return UnregisterTool(vsa, RegStatus::Failed);
    default:
      RecordError(true);
      // A master may still come, and the types without parameters are only carried along, so those keep their status.
      // The slot's previous model goes in any case: it would judge in this tool's name.
      const bool failed = result != VisionResult::NoMasterImage && (IsPatternVsa(type) || IsAreaVsa(type));
      return UnregisterTool(vsa, failed ? RegStatus::Failed : status);
  }
  // Also reached after a weak model, whose outline is therefore still reported.
  if (IsPatternVsa(type)) ExpectOk(SimAlgo_GetModelPoints(outline, vsa));
}

void AlgorithmManager::UnregisterTool(size_t vsa, uint16_t status) {
  // Asks first, because slots that may never have held a tool come here too, such as those of type
  // None.
  if (SimAlgo_IsRegistered(vsa)) ExpectOk(SimAlgo_UnregisterTool(vsa));
  status_.awRegStatusSensor[vsa] = status;
}

AlgorithmManager::Planes AlgorithmManager::CopyImageCropped(const tuIMAGE_SET& image, const tsRECT_AREA& screen_area) {
  const Planes source =
      MakeDescriptors(image.sImageSetColor.sArea, image.sImageSetColor.uColor, GreyPlaneOf(camera_kind_, image));
  const Planes work = MakeDescriptors(screen_area, work_image_.uColor, work_image_.uMono);
  // Any part of the screen area that the source does not cover stays zero, where pixels of the
  // previous image would otherwise remain. The descriptors only hold addresses, so they stay
  // valid.
  Clear(work_image_);
  ExpectOk(ImageOp_CopyCentered8(source.mono, work.mono));
  if (work.color.bExist) ExpectOk(ImageOp_CopyCentered16(source.color, work.color));
  return work;
}

void AlgorithmManager::RunInspection(const tsBANK_SETTING_ALL& bank, const Planes& image) {
  ToolOperations operations;
  ToolResults results;
  // Each slot gets its pointers, empty ones too, because the position in these arrays is the tool
  // index used at registration. The library writes straight into result_.
  for (size_t vsa = 0; vsa < VSA_MAX_NUM; ++vsa) {
    operations[vsa] = &bank.asBankSettingVsa[vsa].sOperationSetting;
    results[vsa] = &result_.asSensorResult[vsa];
  }
  switch (SimAlgo_RunInspection(&image.color, &image.mono, operations, results)) {
    case VisionResult::Ok:
    // These three can occur in normal use and are not recorded as errors. Tools left without an
    // answer keep the zeros that Inspect set.
    case VisionResult::WrongImageGeometry:
    case VisionResult::NothingFound:
    case VisionResult::NotRegistered: break;
    default: RecordError(true);
  }
}
