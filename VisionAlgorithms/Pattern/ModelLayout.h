// Reads a model's levels and points. The levels are numbered from the finest; the half levels follow the others.

#pragma once

#include <cstdint>

#include "Common/Records/Values.h"
#include "VisionAlgorithms/Pattern/PatternModel.h"

namespace vision {

inline int TopLevel(const tsPATTERN_MODEL& model) { return model.wTwoThirdsLevels + model.wHalfLevels - 1; }

inline int RotationStep(const tsPATTERN_MODEL& model, int level) {
  return level < model.wTwoThirdsLevels ? model.abySteps[level] : model.abyHalfSteps[level - model.wTwoThirdsLevels];
}

// Whether the start level is searched with fine masks, and its results are refined below a pixel.
inline bool HasFinePoints(const tsPATTERN_MODEL& model) { return model.dwPrecision != SearchPrecision::Low; }

inline const tsMODEL_POINT32* FinePoints(const tsPATTERN_MODEL& model) {
  return reinterpret_cast<const tsMODEL_POINT32*>(&model + 1);
}

inline const tsMODEL_POINT* PlainPoints(const tsPATTERN_MODEL& model) {
  return reinterpret_cast<const tsMODEL_POINT*>(FinePoints(model) + model.dwFineDataBytes / sizeof(tsMODEL_POINT32));
}

}  // namespace vision
