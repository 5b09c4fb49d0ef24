// The display shows either a bank's own settings or the settings and results that came with an image. These getters
// pick the record that belongs to the display source of the frame drawn last; layers, hit tests and editing rules all
// read through them. They give nothing (zero, null or no value) for a tool index out of range, for a tool of the wrong
// type and for a history entry that is not in use. A result that cannot be valid is reported to the controller as
// InvalidStoredValue, and drawing goes on.

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "Common/Records/Bank.h"
#include "Common/Records/Results.h"
#include "SharedSource/DataIO/Draw/DisplayPlane.h"
#include "SharedSource/DataIO/Draw/RenderState.h"

// These two go by the view state as it is now, not as it was drawn. The index may be kNoVsa.
const tsBANK_SETTING_ALL& DrawCoreCommGet_GetDisplayBank();
uint8_t DrawCoreCommon_GetActiveVsaIndex();

bool DrawCoreCommon_ShowsLiveResults();

// False in a result view: the live image with its results, or a history, registered or regression image.
bool DrawCoreCommon_ShowsBankSetting();

// A VsaType, unless the record is damaged.
uint8_t DrawCoreCommon_GetVsaType(size_t vsa);
bool DrawCoreCommon_IsAreaTool(size_t vsa);

// The region as it was taught, and its place.
const tsVECTORAREAITEM* DrawCoreCommon_GetVsaVectorItem(size_t vsa);
int16_t DrawCoreCommon_GetVsaAngle(size_t vsa);
tsPOINTW DrawCoreCommon_GetVsaCenter(size_t vsa);

// Of a rectangle or a circle; a circle has no angle.
int16_t DrawCoreCommon_GetItemAngle(const tsVECTORAREAITEM& item);
tsPOINTW DrawCoreCommon_GetItemCenter(const tsVECTORAREAITEM& item);

// The Judgement to show. For a registered or regression image this can be what the user has said of it.
uint8_t DrawCoreCommon_GetVsaResult(size_t vsa);

uint16_t DrawCoreCommon_GetVsaScoreThreshold(size_t vsa);

// How often a pattern tool has found its pattern; 0 without a result.
size_t DrawCoreCommon_GetDetectionCount(size_t vsa);

// How many regions the tool shows. That is one, but for a count tool's detections.
size_t DrawCoreCommon_GetDrawCount(size_t vsa);

// Where the first `count` detections lie, and how far they are turned from the taught region. With a count of 0 the
// first element tells where the position adjustment has moved that region.
PerDetection<tsPOINTW> DrawCoreCommon_GetDetectionPositions(size_t vsa, size_t count);
PerDetection<int16_t> DrawCoreCommon_GetDetectionAngles(size_t vsa, size_t count);

// An area tool has its percentage in the first element.
PerDetection<uint16_t> DrawCoreCommon_GetDetectionScores(size_t vsa);

// How the position-adjust tool moves this one: not at all unless it has found its pattern well enough.
tsPOSITIONADJUSTPARAM DrawCoreCommon_GetPositionAdjust(size_t vsa);

// The region as it is drawn: in a result, moved to each detection or by the position adjustment.
VsaRegions DrawCoreCommon_GetVsaRegions(size_t vsa);

std::optional<tsVECTORAREAITEM> DrawCoreCommon_GetSearchItem(size_t vsa);

// Also true when there is no search area.
bool DrawCoreCommon_IsSearchMaximized(size_t vsa);

// Always from the bank in view.
uint8_t DrawCoreCommon_GetEdgeSensitivity(size_t vsa);

// An area tool's colours, and the brightness of the first colour that the user picked.
const tsAREAHSVTHRESHOLD* DrawCoreCommon_GetAreaThreshold(size_t vsa);
std::optional<uint8_t> DrawCoreCommon_GetFirstPointValue(size_t vsa);

// Results carry no masks, so these are the bank's. A history image has them only if it was taken with that setting.
const tsVECTORAREAITEMS* DrawCoreCommon_GetMaskList(size_t vsa);
size_t DrawCoreCommon_GetMaskCount(size_t vsa);
std::optional<tsVECTORAREAITEM> DrawCoreCommon_GetMaskItem(size_t vsa, size_t index);

// The mask that can be edited: the last one of the active tool.
std::optional<size_t> DrawCoreCommon_GetActiveMaskIndex();
std::optional<tsVECTORAREAITEM> DrawCoreCommon_GetActiveMaskItem();

// Whether the view shows a history image that was taken with another bank or before its setting last changed.
bool DrawCoreCommon_IsHistoryOutdated();

// Whether the view shows a history image that was logged without its result.
bool DrawCoreCommon_GetHistoryWithoutAttr();

tsLIGHT_ADJUST_SETTING DrawCoreCommon_GetLightAdjustSetting();

// Whether the light was evened out when the image in view was inspected.
bool DrawCoreCommon_GetLightAdjustEnabled();

// Makes the render state's gain table that of the image in view. Keeps the table when the image has no result.
void DrawCoreCommon_RefreshGainTable();

// The planes of the image in view; a monochrome sensor has only the grey one.
std::optional<ColorPlane> DrawCoreCommon_GetDisplayImage();
std::optional<GreyPlane> DrawCoreCommon_GetDisplayMonoImage();
std::optional<InspectedPlane> DrawCoreCommon_GetInspectedImage();

// The part of the image that is shown: its own area or, where the view cuts it, the bank's picture-size area.
tsRECT_AREA DrawCoreCommon_GetImageSetArea();
