// The handles by which a region is resized, turned and moved: where each lies, and how it is drawn.

#pragma once

#include <cstdint>

#include "Common/Records/Regions.h"
#include "SharedSource/DataIO/Draw/HandleIcons.h"
#include "SharedSource/DataIO/Model/GUIData.h"

// What the handles belong to.
enum class HandleKind : uint8_t {
  VsaRegion = 0,
  SearchArea = 1,
  PictureSizeArea = 2,
  LightAdjustArea = 3,
  MaskItem = 4
};

// These have the rotate handle in place of the top right one.
constexpr bool CanRotate(HandleKind kind) { return kind == HandleKind::VsaRegion || kind == HandleKind::MaskItem; }

constexpr HandleId HandleIdFor(HandleId id, HandleKind kind) {
  return id == HandleId::TopRight && CanRotate(kind) ? HandleId::Rotate : id;
}

// Where a handle lies on a rectangle, in 0.1 pixel and 0.1 degree.
struct HandleRow {
  tsPOINTN direction;  // From the centre; -1, 0 or 1 on each axis.
  int32_t offset;      // Beyond the rectangle's edge.
  int32_t icon_angle;
  int32_t size;  // Of its square.
};

// The zone in which the mouse takes hold of an edge, corner or rotate handle. It is far larger than the icon.
HandleRow DrawCoreHandle_GetHitRow(HandleId id, HandleKind kind);

// The middle of the pixel that the handle is centred on. It may lie outside the image.
tsPOINT DrawCoreCommon_GetHandlePosition(const HandleRow& row, const tsVECTORAREAITEMRECTANGLE& region);

// Draws the icon that points in this direction around a point in 0.1 pixel. With `skip_active` it stays out of the
// active tool's region.
void DrawCoreCommon_DrawHandleIcon(const HandleIcons& icons, tsPOINT center, int32_t angle, uint16_t color,
                                   bool skip_active);

// Each draws its handles when the view asks for them, and none while a handle is being dragged.
void DrawCoreHandle_DrawPictureSizeHandles();
void DrawCoreHandle_DrawLightAdjustHandles();
void DrawCoreHandle_DrawMaskHandles();
void DrawCoreHandle_DrawSearchHandles();
void DrawCoreHandle_DrawVsaHandles();
