// What lies under the mouse, going by the frame that was drawn last. A `display_point` is in 0.1 screen pixel and an
// `image_point` in 0.1 image pixel. The tests that look at the view hit nothing outside it.

#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Common/Records/Regions.h"
#include "SharedSource/DataIO/Draw/DrawCoreHandle.h"
#include "SharedSource/DataIO/Model/GUIData.h"

tsPOINT DrawCoreCommon_RotatePointAbout(tsPOINT point, tsPOINTW center, int32_t angle);

// Whether the point lies in a rectangle or circle that has been grown by `margin`.
bool DrawCoreHitCheck_HitTestItem(tsPOINT image_point, const tsVECTORAREAITEM& item, int32_t margin);

// Whether the eraser, centred on the point, would touch the active tool's region.
bool DrawCoreHitCheck_HitTestActiveVsaFrame(tsPOINT display_point);

// The active tool is hit on the pixels that it covers, any other also a little outside its region.
bool DrawCoreHitCheck_HitTestVsaAt(tsPOINT image_point, size_t vsa);

// The tools under the point that the view lets the user pick, by rising index.
std::vector<uint8_t> DrawCoreHitCheck_HitTestVsas(tsPOINT display_point);

// The rest give the handle under the point, or HandleId::None.

// Takes the rectangle as upright, so the point must have been turned back by its angle.
HandleId DrawCoreHitCheck_HitTestRectHandle(tsPOINT image_point, const tsVECTORAREAITEMRECTANGLE& rectangle,
                                            HandleKind kind);

HandleId DrawCoreHitCheck_HitTestItemHandles(const tsVECTORAREAITEMRECTANGLE& rectangle, tsPOINT display_point,
                                             HandleKind kind);
HandleId DrawCoreHitCheck_HitTestCircleHandle(tsPOINT display_point, const tsVECTORAREAITEMCIRCLE& circle);

// Of the active tool's region, unless that is maximised.
HandleId DrawCoreHitCheck_HitTestActiveVsaHandle(tsPOINT display_point);

// Of the area that the view edits: the active tool's search area, the picture-size area or the light-adjust area.
HandleId DrawCoreHitCheck_HitTestAreaHandle(tsPOINT display_point);

// Of the mask being edited.
HandleId DrawCoreHitCheck_HitTestMaskHandle(tsPOINT display_point);
