// Directions as sets of bins: 16 of them, or 32 in the fine masks. A model point matches a pixel when their masks share
// a bit. Spreading a mask to its neighbours lets a point match that lies slightly beside its edge.

#pragma once

#include <array>
#include <cstdint>

#include "VisionAlgorithms/Core/WorkImage.h"
#include "VisionAlgorithms/Pattern/PatternModel.h"

// A mask for each direction.
template <typename Mask>
using DirectionTable = std::array<Mask, 256>;

// The nearest bin alone when its middle is at most `radius` away, or else the bins on both sides.
uint16_t DirMask_Rule(uint8_t direction, int radius);
uint32_t DirMask_Rule32(uint8_t direction);

void DirMask_FillTable16(teMASK_RULE rule, DirectionTable<uint16_t>& table);
void DirMask_FillTable32(DirectionTable<uint32_t>& table);

// OR the mask of every edge pixel into the zero-filled, allocated plane, and give it the scale of `thinned`.
void DirMask_Plane(const tsWORK_IMAGE& direction, const tsWORK_IMAGE& thinned, tsWORK_IMAGE& plane, teMASK_RULE rule,
                   teSPREAD spread);
void DirMask_Plane32(const tsWORK_IMAGE& direction, const tsWORK_IMAGE& thinned, tsWORK_IMAGE& plane, teSPREAD spread);

// The same from a plane of masks.
void DirMask_SpreadPlane(const tsWORK_IMAGE& source, teSPREAD spread, tsWORK_IMAGE& plane);

tsSIZEW DirMask_HalfSize(tsSIZEW size);

// A plane of half the size in the large pool, each pixel with the masks of four. Its pData is null when the pool is
// full.
tsWORK_IMAGE DirMask_HalveFirst(const tsWORK_IMAGE& thinned, const tsWORK_IMAGE& direction, teMASK_RULE rule);
tsWORK_IMAGE DirMask_HalveNext(const tsWORK_IMAGE& plane);
