/*
 * Runs the pattern algorithms on plain pixel buffers. Teach builds and stores a model under a tool
 * number, Request sets the angle range and limits, and Search looks for that model in another
 * image. Teach must come before Search for the same tool, and both work in the library's shared
 * model and work memory.
 */
#include "tests/support/Scenes/Patterns.h"

#include <algorithm>
#include <vector>

#include "Common/Records/Values.h"
#include "VisionAlgorithms/Pattern/ModelMemory.h"

namespace scenes {
namespace {

tsWORK_IMAGE View(std::span<const uint8_t> pixels) {
  // The image description takes a writable pointer, so constness is cast away; the pixels are only
  // meant to be read. The span must cover a whole image.
  return ImageOp_InitView(WholeImage(const_cast<uint8_t*>(pixels.data())));
}

}  // namespace

tsIMAGEIMPORTEXPORT WholeImage(void* pixels) {
  return {TRUE,
          static_cast<uint8_t*>(pixels),
          {kImageWidthTenths, kImageHeightTenths},
          {kImageCenterXTenths, kImageCenterYTenths}};
}

PatternModelResult Teach(int tool, std::span<const uint8_t> master, PixelRect region, uint8_t precision) {
  // The mask starts at 0 and is set to 255 inside the region, which must lie within the image.
  std::vector<uint8_t> mask(MONO_IMAGE_LENGTH);
  for (int y = region.top; y < region.top + region.height; ++y) {
    std::fill_n(&mask[y * IMAGE_WIDTH + region.left], region.width, 255);
  }
  const tsMODEL_REGION_BOX box = {.wWidth = static_cast<uint16_t>(region.width),
                                  .wHeight = static_cast<uint16_t>(region.height),
                                  .wZoom = kFullResolutionZoom,
                                  .nCenterX = static_cast<int16_t>(region.left + (region.width - 1) / 2),
                                  .nCenterY = static_cast<int16_t>(region.top + (region.height - 1) / 2)};
  WorkMem_Reset();
  // The tool's earlier model is released before a new one is begun, so a tool can be taught again.
  ModelMem_Free(tool);
  ModelMem_Begin(tool);
  const PatternModelResult result =
      PatternModel_Create(box, View(master), View(mask), precision, EdgeSensitivity::Medium);
  // Every result but MemoryFull is committed, so callers must still check what is returned.
  if (result != PatternModelResult::MemoryFull) ModelMem_Commit();
  return result;
}

tsSEARCH_REQUEST Request(int degrees, uint16_t threshold, uint8_t count) {
  // In 256ths of a turn, rounded up so that the range is not cut short: 10 degrees are 7.1 and
  // become 8.
  const auto reach = static_cast<int16_t>((degrees * 256 + 359) / 360);
  // The same angle in 2^24ths of a turn, rounded down. It needs 64 bits, as the shift would
  // overflow 32 from 128 degrees on.
  const auto reach24 = static_cast<int32_t>((int64_t{degrees} << 24) / 360);
  return {threshold, count, static_cast<int16_t>(-reach), reach, true, true, -reach24, reach24};
}

tsSEARCH_RESULT Search(int tool, std::span<const uint8_t> image, const tsSEARCH_REQUEST& request, PixelRect region) {
  tsWORK_IMAGE view = View(image);
  view.wRoiX = static_cast<uint16_t>(region.left);
  view.wRoiY = static_cast<uint16_t>(region.top);
  view.wRoiWidth = static_cast<uint16_t>(region.width);
  view.wRoiHeight = static_cast<uint16_t>(region.height);
  tsSEARCH_RESULT result;
  // The model found is dereferenced unchecked, so the tool must have been taught.
  PatternSearch_Run(*PatternModel_Find(tool), view, result, request);
  PatternSearch_ReleaseCandidates();
  return result;
}

}  // namespace scenes
