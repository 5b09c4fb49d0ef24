// What range editing and auto tuning of an area tool share: its records, its images and its detect mask in the forms
// that the vision library takes. The context must be that of an area tool.

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "Common/Records/Images.h"
#include "SharedSource/DataIO/Draw/AreaAlgoWrapper.h"
#include "SharedSource/DataIO/Draw/LabelMap.h"

// Whether it is; records an error if not.
bool AreaAlgoWrapper_CheckAreaTool(const AreaContext& context);

tsAREAREGISTERRECORD AreaAlgoWrapper_ReadRecord(const AreaContext& context);
void AreaAlgoWrapper_WriteRecord(const AreaContext& context, const tsAREAREGISTERRECORD& record);
const tsAREAHSVTHRESHOLD& AreaAlgoWrapper_GetThreshold(const AreaContext& context);

// Into the tool's result for a registered image. An index out of range does nothing.
void AreaAlgoWrapper_WriteResultByte(const AreaContext& context, size_t image_index, uint8_t judgement);
void AreaAlgoWrapper_WriteMatchPercent(const AreaContext& context, size_t image_index, uint16_t percent);

// The plane that the tool looks at; nothing when there is no such image. Where the light was evened out at the
// inspection, the pixels are a corrected copy, which lasts until the next one is made.
std::optional<tsIMAGEIMPORTEXPORT> AreaAlgoWrapper_GetDisplayImageDescriptor(const AreaContext& context);
std::optional<tsIMAGEIMPORTEXPORT> AreaAlgoWrapper_GetMasterDescriptor(const AreaContext& context);
std::optional<tsIMAGEIMPORTEXPORT> AreaAlgoWrapper_GetStoredImageDescriptor(const AreaContext& context,
                                                                            const tuIMAGE_SET& set, size_t image_index);

// How the position-adjust tool moves the others when it has found its pattern there; not at all when it has not, or
// when the bank has no such tool.
tsPOSITIONADJUSTPARAM AreaAlgoWrapper_MakePositionTransform(const AreaContext& context,
                                                            const std::optional<tsPOSITIONCONTROL>& found);

// Draws the tool's region less its masks, both moved by the transform.
bool AreaAlgoWrapper_MakeDetectMask(const AreaContext& context, const tsPOSITIONADJUSTPARAM& transform,
                                    LabelMap& plane);

// Starts range editing on `record`, with the active tool's label map as the valid region.
bool AreaAlgoWrapper_BeginEditing(const AreaContext& context, const tsAREAREGISTERRECORD& record);

// Whether editing has begun for a tool of this type; records an error if not. Any context will do here.
bool AreaAlgoWrapper_CheckEditing(const AreaContext& context);
