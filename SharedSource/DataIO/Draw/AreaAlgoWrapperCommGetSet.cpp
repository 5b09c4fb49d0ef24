/*
 * Translates between the bank's data and what the vision library takes: tuning records, image
 * descriptors, the position transform and the detect mask. Colour tools get the colour plane as it
 * is; the others get the grey plane, passed through a gain table where light adjustment is on. Two
 * pieces of state are kept here: the buffer for corrected pixels, shared by displayed and stored
 * images, and the tool type being edited. BeginEditing sets that type, EndEditing clears it and
 * CheckEditing compares it.
 */
#include "SharedSource/DataIO/Draw/AreaAlgoWrapperCommGetSet.h"

#include <algorithm>
#include <array>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/Draw/DrawCoreCommGet.h"
#include "SharedSource/DataIO/Model/CommData.h"
#include "SharedSource/DataIO/Model/SensorFacts.h"
#include "VisionAlgorithms/ColorExtract.h"
#include "VisionAlgorithms/LightAdjust.h"
#include "VisionAlgorithms/Region/LabelPlanes.h"

namespace {

using GainTable = decltype(RenderState::gain_table);

// One buffer serves all corrected images, so finish with one corrected descriptor before asking
// for another, even for a different image.
std::array<uint8_t, MONO_IMAGE_LENGTH> corrected_pixels;

// The editor reads every image as a tool of this type would, so it must not be given another tool's.
uint8_t edited_type = VsaType::None;

bool IsColorTool(const AreaContext& context) { return context.setting.bySensorType == VsaType::ColorArea; }

tsSENSORRESULT& ResultToWrite(const AreaContext& context, size_t image_index) {
  // Does not check the index; callers must compare it with TAT_IMAGE_MAX first.
  tsSENSORRESULT& result = CommData_RegisteredResults[image_index].sAttr.asSensorResult[context.vsa];
  // The type is stamped along with every value written, so the result is marked as this tool's
  // kind.
  result.bySensorType = context.setting.bySensorType;
  return result;
}

// The area algorithms only read their images, but a descriptor cannot say so.
template <typename Pixel>
std::optional<tsIMAGEIMPORTEXPORT> DescriptorOf(const std::optional<DisplayPlane<Pixel>>& plane) {
  // The descriptor points at the plane's own pixels, so it is good only as long as they are.
  if (!plane) return std::nullopt;
  const auto [x, y, width, height] = plane->area;
  return tsIMAGEIMPORTEXPORT{
      TRUE, reinterpret_cast<uint8_t*>(const_cast<Pixel*>(plane->pixels)), {width, height}, {x, y}};
}

std::optional<GreyPlane> Corrected(std::optional<GreyPlane> plane, const GainTable& gain_table) {
  if (!plane) return std::nullopt;
  // Right and bottom belong to the rectangle, hence `last + 1` as the end; without it the final
  // pixel would keep the value of an earlier image. The copy is one unbroken run, so the layout
  // stays the same and only the pixel pointer has to change.
  const uint8_t* last = plane->Address(plane->rect.lRight, plane->rect.lBottom);
  std::transform(plane->pixels, last + 1, corrected_pixels.begin(), [&](uint8_t grey) { return gain_table[grey]; });
  plane->pixels = corrected_pixels.data();
  return plane;
}

}  // namespace

bool AreaAlgoWrapper_CheckAreaTool(const AreaContext& context) {
  // RecordError hands back the condition it was given, hence the double negation.
  return !RecordError(!IsAreaVsa(context.setting.bySensorType));
}

tsAREAREGISTERRECORD AreaAlgoWrapper_ReadRecord(const AreaContext& context) {
  return context.setting.sArea.sAreaTuningConfig;
}

void AreaAlgoWrapper_WriteRecord(const AreaContext& context, const tsAREAREGISTERRECORD& record) {
  context.setting.sArea.sAreaTuningConfig = record;
}

const tsAREAHSVTHRESHOLD& AreaAlgoWrapper_GetThreshold(const AreaContext& context) {
  return context.setting.sArea.sAreaTuningConfig.sAreaHsvThreshold;
}

void AreaAlgoWrapper_WriteResultByte(const AreaContext& context, size_t image_index, uint8_t judgement) {
  if (image_index < TAT_IMAGE_MAX) ResultToWrite(context, image_index).byResult = judgement;
}

void AreaAlgoWrapper_WriteMatchPercent(const AreaContext& context, size_t image_index, uint16_t percent) {
  if (image_index < TAT_IMAGE_MAX) ResultToWrite(context, image_index).sArea.wMatchPercent = percent;
}

std::optional<tsIMAGEIMPORTEXPORT> AreaAlgoWrapper_GetDisplayImageDescriptor(const AreaContext& context) {
  if (IsColorTool(context)) return DescriptorOf(DrawCoreCommon_GetDisplayImage());
  if (!DrawCoreCommon_GetLightAdjustEnabled()) return DescriptorOf(DrawCoreCommon_GetDisplayMonoImage());
  // The table must be brought up to date before it is applied to the pixels.
  DrawCoreCommon_RefreshGainTable();
  return DescriptorOf(Corrected(DrawCoreCommon_GetDisplayMonoImage(), DrawCore_RenderState.gain_table));
}

// The master image is handed over without gain correction, whatever the light adjustment setting.
std::optional<tsIMAGEIMPORTEXPORT> AreaAlgoWrapper_GetMasterDescriptor(const AreaContext& context) {
  if (!context.master_image.byEnable) return std::nullopt;
  const tsMASTER_IMAGE_SET& planes = context.master_image.sMasterImageSet;
  return IsColorTool(context) ? DescriptorOf(ColorPlane::Of(planes.uColor.awImageBuffer, kWholeImageArea))
                              : DescriptorOf(GreyPlane::Of(planes.uMono.abyImageBuffer, kWholeImageArea));
}

std::optional<tsIMAGEIMPORTEXPORT> AreaAlgoWrapper_GetStoredImageDescriptor(const AreaContext& context,
                                                                            const tuIMAGE_SET& set,
                                                                            size_t image_index) {
  if (RecordError(image_index >= TAT_IMAGE_MAX)) return std::nullopt;
  // The area is read through the colour member for grey images too.
  const tsRECT_AREA& area = set.sImageSetColor.sArea;
  if (IsColorTool(context)) return DescriptorOf(ColorPlane::Of(set.sImageSetColor.uColor.awImageBuffer, area));

  const uint8_t camera_kind = SensorImageForm();
  // Where the grey pixels lie in the set depends on the camera kind.
  const auto plane = GreyPlane::Of(GreyPlaneOf(camera_kind, set).abyImageBuffer, area);
  const tsVSA_RUNNING_INFO& result = CommData_RegisteredResults[image_index].sAttr;
  if (!result.sSettingInfo.sLightAdjust.byEnable) return DescriptorOf(plane);
  // Built from the coefficient and brightness mode kept with this image, not from the display's
  // table, which stays untouched. A local is enough, because the correction is applied before the
  // function returns.
  GainTable gain_table;
  LightAdjust_MakeTable(result.wLightAdjustCoefficient, result.sSettingInfo.byBrightnessMode, gain_table);
  return DescriptorOf(Corrected(plane, gain_table));
}

tsPOSITIONADJUSTPARAM AreaAlgoWrapper_MakePositionTransform(const AreaContext& context,
                                                            const std::optional<tsPOSITIONCONTROL>& found) {
  if (context.position_setting.bySensorType != VsaType::PositionAdjust) return {};
  const tsVECTORAREAITEM& pattern = context.position_setting.sShape.sTemplateVector;
  // The type is checked before the centre and angle are worked out from the pattern.
  if (RecordError(pattern.sHeader.byVectorType > VectorType::Circle)) return {};
  const tsPOSITIONCONTROL taught = {DrawCoreCommon_GetItemCenter(pattern), DrawCoreCommon_GetItemAngle(pattern)};
  // Equal positions before and after mean no movement.
  if (!found) return {taught, taught};
  // The found point is used as it is, but the found angle is relative to the taught one: taught 30
  // and found 5 give 35, which is then wrapped.
  return {taught, {found->sPoint, GUILibIF_WrapAngle(taught.nAngle + found->nAngle)}};
}

bool AreaAlgoWrapper_MakeDetectMask(const AreaContext& context, const tsPOSITIONADJUSTPARAM& transform,
                                    LabelMap& plane) {
  const tsAREACOLORSENSORREGISTERSETTING& tool = context.setting.sArea;
  // Works on a copy, because the count is replaced by the number of items actually counted, and
  // the tool's own record must not change.
  tsVECTORAREAITEMS masks = tool.sTemplateMaskVectorItems;
  masks.byCount = static_cast<uint8_t>(GUILibIF_CountVectorItems(masks));
  // Drawing starts from an empty map, so nothing of an earlier region is left in it.
  Clear(plane);
  return !RecordError(Region_MakeDetectMask(masks, tool.sTemplateVector, plane.Descriptor(), &transform) !=
                      VisionResult::Ok);
}

bool AreaAlgoWrapper_BeginEditing(const AreaContext& context, const tsAREAREGISTERRECORD& record) {
  const VisionResult result = ColorExtract_Begin(DrawCore_RenderState.tool_labels.Descriptor(), record,
                                                 context.picture_area, context.setting.bySensorType);
  // OutsideScreen also counts as begun, so the region can still be updated afterwards, although
  // the caller gets false and an error is recorded. After other failures the previous type stays
  // in force.
  if (result == VisionResult::Ok || result == VisionResult::OutsideScreen) edited_type = context.setting.bySensorType;
  return !RecordError(result != VisionResult::Ok);
}

void AreaAlgoWrapper_EndEditing() {
  edited_type = VsaType::None;
  // An empty setting, marked as fresh, also drops the undo steps.
  ColorExtract_SetSetting({}, true);
}

bool AreaAlgoWrapper_CheckEditing(const AreaContext& context) {
  // Compares types, not tools: another tool of the same type passes without a new begin. After
  // EndEditing the check fails until editing begins again.
  return AreaAlgoWrapper_CheckAreaTool(context) && !RecordError(edited_type != context.setting.bySensorType);
}
