// The colour-area and mono-area tools: they count the pixels of a region that lie in an extraction range, and judge
// that area against the one found in the master image.

#pragma once

#include <array>
#include <cstdint>

#include "Common/Records/Results.h"
#include "Common/Records/Tools.h"
#include "VisionAlgorithms/Area/ColorModel.h"
#include "VisionAlgorithms/Core/RunImage.h"

// A registered area tool, as model memory keeps it.
struct AreaReference {
  tsAREAHSVTHRESHOLD range;
  tsVECTORAREAITEM region;
  PixelRect box;          // Around the region.
  uint32_t area;          // What counts as 100 percent.
  ExtractionTable table;  // Colour tools only.
  std::array<uint8_t, MONO_IMAGE_LENGTH> detect_mask;
};

enum class AreaReferenceResult : uint32_t {
  Registered = 0,
  Empty = 1,  // Complete, but its area is 0: the tool will judge every part NG.
  MemoryFull = 2,
  NoDetectMask = 3,
  NoBounds = 4,
};

// Builds the reference as the model that ModelMem_Begin has begun; committing it is the caller's business.
AreaReferenceResult AreaReference_Register(const tsAREACOLORSENSORREGISTERSETTING& setting, const FrameImage& master,
                                           bool mono);

// The reference of an area tool, or null.
const AreaReference* AreaReference_Find(int tool);

// Measures the context's image and writes the judgement and the areas. When the position adjustment has moved the
// region out of the image, even partly, nothing is measured and the judgement is None.
void AreaTool_Measure(const tsRUN_IMAGE_CONTEXT& context, const AreaReference& reference,
                      const tsAREACOLORSENSOROPERATIONSETTING& operation, bool mono, tsSENSORRESULT& result);

// An area in percent, held to what the ThresholdType can show.
uint16_t AreaTool_CapPercent(uint32_t percent, uint8_t threshold_type);
