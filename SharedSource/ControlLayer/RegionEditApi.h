// The control functions that edit regions: with the mouse, and by command. They change only the PC's copy of the
// running bank. Points are in screen pixels, and what they hit is judged by the frame drawn last. VsaDrawCtrl.h tells
// what each one does.

#pragma once

#include <cstdint>

#include "Common/Records/Geometry.h"
#include "Common/Result.h"

// The front end's other name for a point. It appears in the message about a null argument.
typedef tsPOINT sPOINT;

// `tool` is an EditTool.
Result qtxSetEditVsaTool(uint32_t tool);

// The smallest step of a rotation, up to 25 degrees.
Result qtxSetAngleUnitMin(uint8_t degrees);

// `adjustment` is an AreaAdjustment. Front ends pass a second value, which changes nothing.
Result qtxAdjustPictureSizeArea(uint32_t adjustment, uint32_t reserved = 0);
Result qtxAdjustSearchArea(uint32_t adjustment, uint32_t reserved = 0);

Result qtxSetVsaAreaType(uint32_t vsa, uint32_t area_type);
Result qtxSetMaskAreaType(uint32_t vsa, uint32_t area_type);

// The size and the centre are in 0.1 image pixel.
Result qtxModifyLightAdjust(uint32_t enable, uint16_t* width = nullptr, uint16_t* height = nullptr,
                            tsPOINT* center = nullptr);

// The colours that the active area tool counts.
Result qtxSetVsaDetectPoint(const sPOINT& point);
Result qtxSetVsaDetectRange(uint32_t direction);
Result qtxUndoVsaDetectRange();
Result qtxCanUndoVsaDetectRange(uint32_t* can_undo);
Result qtxCanChangeVsaDetectRange(uint32_t* can_change);

Result qtxUndoEraser();
Result qtxRedoEraser();
Result qtxConfirmEraser(uint32_t apply);
Result qtxSetEraserSize(uint32_t index);

Result qtxHitCheckActiveVsa(const sPOINT& point, uint32_t* hit);
Result qtxHitCheckActiveVsaFrame(const sPOINT& point, uint32_t* hit);
Result qtxHitCheckLightAdjust(const sPOINT& point, uint32_t* hit);

Result qtxOnMouseHover(const tsPOINT& point, uint32_t* redraw);
Result qtxClearActiveHandle();

// The gestures: the button goes down, the mouse moves, the button comes up. `redraw` asks the front end to repaint.
Result qtxOnScreenScrollStarted(const tsPOINT& point, uint32_t* redraw);
Result qtxOnScreenScrollMove(const tsPOINT& point, uint32_t* redraw);
Result qtxOnScreenScrollFinished(const tsPOINT& point, uint32_t* redraw);

Result qtxOnSelectVsaStarted(const tsPOINT& point, uint32_t* redraw);
Result qtxOnSelectVsaMove(const tsPOINT& point, uint32_t* redraw);
Result qtxOnSelectVsaFinished(const tsPOINT& point, uint32_t* redraw);

Result qtxOnChangeImageSizeStarted(const tsPOINT& point, uint32_t* redraw);
Result qtxOnChangeImageSizeMove(const tsPOINT& point, uint32_t* redraw);
Result qtxOnChangeImageSizeFinished(const tsPOINT& point, uint32_t* redraw);

Result qtxOnEditLightAdjustStarted(const sPOINT& point, uint32_t* redraw);
Result qtxOnEditLightAdjustMove(const sPOINT& point, uint32_t* redraw);
Result qtxOnEditLightAdjustFinished(const sPOINT& point, uint32_t* redraw);

Result qtxOnEditVsaStarted(const tsPOINT& point, uint32_t* redraw);
Result qtxOnEditVsaMove(const tsPOINT& point, uint32_t* redraw);
Result qtxOnEditVsaFinished(const tsPOINT& point, uint32_t* redraw);

Result qtxOnDetectVsaStarted(const tsPOINT& point, uint32_t* redraw);
Result qtxOnDetectVsaMove(const tsPOINT& point, uint32_t* redraw);
Result qtxOnDetectVsaFinished(const tsPOINT& point, uint32_t* redraw);
