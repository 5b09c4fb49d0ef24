// Brightness correction. A region's brightness is recorded from the master image; every later grey image is scaled so
// that the region is as bright again, and the tools see constant light.

#pragma once

#include <cstdint>
#include <span>

#include "Common/Records/Camera.h"
#include "Common/Records/Images.h"
#include "VisionAlgorithms/Core/VisionResult.h"

// Gains are Q13.
inline constexpr uint16_t kNoLightGain = 0;
inline constexpr uint16_t kUnitLightGain = 8192;

// Records the brightness of the part of the region that lies in the grey image. LightAdjustRefused when that part is
// empty, or fewer than half of its pixels are neither black nor saturated: later images then pass unchanged.
// BadArgument for a missing image and WrongImageGeometry for one larger than the frame, and nothing changes.
VisionResult LightAdjust_Register(const tsIMAGEIMPORTEXPORT& image, const tsLIGHTADJUSTPARAM& region);

// Writes the corrected source into the destination, which may be the same buffer and must be as large. The refusals
// are those of LightAdjust_Register for either image.
VisionResult LightAdjust_Apply(const tsIMAGEIMPORTEXPORT& destination, const tsIMAGEIMPORTEXPORT& source,
                               const tsLIGHTADJUSTPARAM& region, uint16_t& gain);

// From 1/8 to about 8; kNoLightGain when nothing is registered or the region holds no pixel of the image.
uint16_t LightAdjust_ComputeGain(const tsLIGHTADJUSTPARAM& region, const tsIMAGEIMPORTEXPORT& image);

// The corrected value of each grey level, for a gain and a BrightnessMode.
void LightAdjust_MakeTable(uint16_t gain, uint8_t brightness_mode, std::span<uint8_t, 256> table);
