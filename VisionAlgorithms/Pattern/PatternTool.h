// The position-adjust, shape and count tools: between their records and the pattern model and search.

#pragma once

#include "Common/Records/Results.h"
#include "Common/Records/Tools.h"
#include "VisionAlgorithms/Core/RunImage.h"
#include "VisionAlgorithms/Core/VisionResult.h"
#include "VisionAlgorithms/Pattern/PatternModel.h"

// Builds the model that ModelMem_Begin has begun from the mono master; committing it is the caller's business. Ok,
// WeakModel, MemoryFull, or the rasteriser's refusal of the template region.
VisionResult SimAlgo_RegisterPatternTool(const tsSHAPESENSORREGISTERSETTING& setting, const tsWORK_IMAGE& master);

// The pixel that a search reports as the pattern's position.
tsPOINTN SimAlgo_TemplateCenter(const tsVECTORAREAITEM& region);

// Each searches the context's image, and writes the judgement, the time and the detections. Their positions are those
// in the image as it was taken, in 0.1 pixel of the frame. A position-adjust tool runs as a shape tool does.
void SimAlgo_RunShape(const tsRUN_IMAGE_CONTEXT& context, const tsPATTERN_MODEL& model,
                      const tsSHAPESENSOROPERATIONSETTING& operation, tsSENSORRESULT& result);
void SimAlgo_RunCount(const tsRUN_IMAGE_CONTEXT& context, const tsPATTERN_MODEL& model,
                      const tsCOUNTSENSOROPERATIONSETTING& operation, tsSENSORRESULT& result);
