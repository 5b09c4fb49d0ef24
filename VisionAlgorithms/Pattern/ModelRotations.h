// Chooses how finely each level of a model is turned, and writes the turned copies of its points into model memory.

#pragma once

#include <cstdint>
#include <span>

#include "VisionAlgorithms/Pattern/ModelFeatures.h"
#include "VisionAlgorithms/Pattern/PatternModel.h"

// Good to about one part in a thousand.
int64_t Fixed_SqrtQ16(int64_t value);

namespace vision {

// Both take one record for each of the model's two-thirds levels.
void ChooseRotationSteps(std::span<const tsMODEL_LEVEL_FEATURES> levels, tsPATTERN_MODEL& model);

// False when model memory runs out.
bool WriteRotations(std::span<const tsMODEL_LEVEL_FEATURES> levels, tsPATTERN_MODEL& model);

}  // namespace vision
