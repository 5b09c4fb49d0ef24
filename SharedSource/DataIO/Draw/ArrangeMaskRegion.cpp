/*
 * Edits one entry of an area tool's mask list in the running bank. Adding, changing the type and
 * dragging each make a complete item and store it through ArrangeMask_SetShape, which also ends
 * the list behind it. The context carries the tool and the mask index, and MasksOf turns it into
 * the list or into null for a tool that has none.
 */
#include "SharedSource/DataIO/Draw/ArrangeMaskRegion.h"

#include "Common/RecordError.h"
#include "SharedSource/DataIO/Draw/ArrangeVsaMaskCommon.h"
#include "SharedSource/DataIO/Draw/GUILibIF.h"
#include "SharedSource/DataIO/Model/EditStores.h"

namespace {

constexpr uint16_t kNewMaskSize = 400;

tsVECTORAREAITEMS* MasksOf(const ArrangeMaskContext& context) {
  tsSENSORREGISTERSETTING& setting = context.tool.sRegisterSetting;
  // The mask list belongs to the area part of the register setting, so it is reached only after
  // the tool type has been checked.
  return IsAreaVsa(setting.bySensorType) ? &setting.sArea.sTemplateMaskVectorItems : nullptr;
}

Result WriteNewMask(const ArrangeMaskContext& context, uint8_t vector_type, uint8_t valid) {
  const tsVECTORAREAITEM mask = arrange::NewItem(vector_type, kNewMaskSize, context.picture_area, valid);
  return RecordError(!ArrangeMask_SetShape(context, mask)) ? Result::NotAllowed : Result::Ok;
}

Result DragMask(arrange::ItemDrag& drag, const ArrangeMaskContext& context, tsPOINT point, tsPOINT start_point,
                const tsVECTORAREAITEM& start_item) {
  if (RecordError(!MasksOf(context))) return Result::InvalidArgument;
  // The drag works from the item as it was when the drag began, not from the stored one, so
  // calling this for every pointer movement does not add the distances up.
  const auto [result, item] =
      drag(start_item, point, start_point, {GUILibIF_CenterSizeToRect(context.picture_area), MinMaskRegionSize});
  // Without an item nothing is stored, and the drag's own result tells why.
  return RecordError(item && !ArrangeMask_SetShape(context, *item)) ? Result::InvalidArgument : result;
}

}  // namespace

std::optional<ArrangeMaskContext> ArrangeMask_GetContext(size_t vsa, size_t mask_index) {
  const auto tool = ArrangeVsa_GetContext(vsa);
  // A bad tool index ends here first, so the mask index is looked at only for a tool that exists.
  if (!tool || RecordError(mask_index >= MAX_VECTORITEM_COUNT)) return std::nullopt;
  return ArrangeMaskContext{*tool, mask_index};
}

std::optional<tsVECTORAREAITEM> ArrangeMask_GetShape(const ArrangeMaskContext& context) {
  const tsVECTORAREAITEMS* masks = MasksOf(context);
  return masks ? GUILibIF_GetVectorItem(*masks, context.index) : std::nullopt;
}

bool ArrangeMask_SetShape(const ArrangeMaskContext& context, const tsVECTORAREAITEM& item) {
  // Rectangles and circles differ in length, so the end of the list may have moved.
  tsVECTORAREAITEMS* masks = MasksOf(context);
  // The end is written only after the item has been stored. For index 2 it goes to entry 3, so
  // masks 3 and up are lost even when the shape keeps its length.
  return masks && GUILibIF_SetVectorItem(*masks, context.index, item) &&
         GUILibIF_EndVectorItems(*masks, context.index + 1);
}

bool ArrangeMask_EndList(const ArrangeMaskContext& context) {
  tsVECTORAREAITEMS* masks = MasksOf(context);
  // Ends the list at the mask itself, so index 0 empties it.
  return masks && !RecordError(!GUILibIF_EndVectorItems(*masks, context.index));
}

Result ArrangeMaskRegion_Add(const ArrangeMaskContext& context, uint8_t valid) {
  // Checked here so that a wrong tool gives InvalidArgument. WriteNewMask would report it as
  // NotAllowed.
  if (RecordError(!MasksOf(context))) return Result::InvalidArgument;
  return WriteNewMask(context, VectorType::Rectangle, valid);
}

Result ArrangeMaskRegion_SetType(const ArrangeMaskContext& context, uint32_t vector_type) {
  if (const Result checked = arrange::CheckNewType(vector_type); Failed(checked)) return checked;
  const auto mask = ArrangeMask_GetShape(context);
  if (RecordError(!mask)) return Result::NotAllowed;
  // Returning early keeps the size and place of the mask, and also the masks after it, which a
  // rewrite would drop.
  if (mask->sHeader.byVectorType == vector_type) return Result::Ok;
  // The type fits a byte because CheckNewType has already turned away unknown values. Only byValid
  // is carried over from the old mask.
  return WriteNewMask(context, static_cast<uint8_t>(vector_type), mask->sHeader.byValid);
}

Result ArrangeMaskRegion_Move(const ArrangeMaskContext& context, tsPOINT point, tsPOINT start_point,
                              const tsVECTORAREAITEM& start_item) {
  return DragMask(arrange::MoveItem, context, point, start_point, start_item);
}

Result ArrangeMaskRegion_Resize(const ArrangeMaskContext& context, tsPOINT point, tsPOINT start_point,
                                const tsVECTORAREAITEM& start_item) {
  return DragMask(arrange::ResizeItem, context, point, start_point, start_item);
}

Result ArrangeMaskRegion_Rotate(const ArrangeMaskContext& context, tsPOINT point, tsPOINT start_point,
                                const tsVECTORAREAITEM& start_item) {
  return DragMask(arrange::RotateItem, context, point, start_point, start_item);
}
