// The inspection back end of the simulated sensor: it keeps the master images, registers the tools of a bank on them,
// and runs all registered tools on an image, the position adjustment first.
//
// Colour images are RGB565 and mono images grey. One whose bExist is 0 is not there; one that is larger than the frame
// is refused with WrongImageGeometry before anything changes.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Common/Records/Images.h"
#include "Common/Records/Regions.h"
#include "Common/Records/Results.h"
#include "Common/Records/Tools.h"
#include "VisionAlgorithms/Core/VisionResult.h"

// By tool index. A tool with a null entry is not run.
using ToolOperations = std::array<const tsSENSOROPERATIONSETTINGDETAIL*, VSA_MAX_NUM>;
using ToolResults = std::array<tsSENSORRESULT*, VSA_MAX_NUM>;

// Stores copies of the masters. If any tool is registered, all registrations and both old masters go first. Either may
// be null; BadArgument when both are.
VisionResult SimAlgo_SetMasterImages(const tsIMAGEIMPORTEXPORT* color, const tsIMAGEIMPORTEXPORT* mono);

// Teaches a tool on its master image, in place of what the index held. With WeakModel (too few edges) and
// EmptyReference the tool is registered all the same, but never judges a part OK. Any other failure leaves it
// unregistered: BadArgument for no type or a wrong index, NoMasterImage, MemoryFull, Unsupported, RegistrationFailed,
// or the rasteriser's refusal of a pattern's region.
VisionResult SimAlgo_RegisterTool(const tsSENSORREGISTERSETTING& setting, size_t tool);

// NotRegistered when there is nothing to remove; OutOfRange for an index beyond the bank.
VisionResult SimAlgo_UnregisterTool(size_t tool);
bool SimAlgo_IsRegistered(size_t tool);

// Forgets which tools are registered.
void SimAlgo_ClearRegistrations();

// Forgets both masters and every model.
void SimAlgo_ClearImages();

// Clears the judgement of every result, then runs the tools. Three results mean a completed run: Ok; NothingFound when
// the position adjustment judged NG, so that no other tool ran; and NotRegistered when there was no other tool to run.
VisionResult SimAlgo_RunInspection(const tsIMAGEIMPORTEXPORT* color, const tsIMAGEIMPORTEXPORT* mono,
                                   const ToolOperations& operations, const ToolResults& results);

// The outline of a pattern tool's model, in 0.1 pixel from the centre of its region. OutOfRange, NoMasterImage,
// WrongToolKind for any other tool, or NotRegistered when its model is gone.
VisionResult SimAlgo_GetModelPoints(tsROUNDEDDISPSHAPECOORDINATEPOINTS& outline, size_t tool);

// The edges that teaching would find in the mono master at an EdgeSensitivity. NoMasterImage without one.
VisionResult SimAlgo_GetEdgeImage(ts1PIXELMAPTO1BITBINARYIMAGE& edges, uint8_t edge_sensitivity);
