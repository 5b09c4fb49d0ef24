// The one static area that holds the pattern models and the area references of all tools, one after another. A model
// is begun, reserved piece by piece and then committed; what is never committed is simply overwritten by the next.

#pragma once

#include <cstddef>
#include <cstdint>

#include "VisionAlgorithms/Core/VisionResult.h"

inline constexpr size_t kModelMemorySize = 10'485'760;

// The address behind the last model. It is aligned for any record.
uint8_t* ModelMem_NextFree();

// Starts a new model for the tool at ModelMem_NextFree().
void ModelMem_Begin(int tool);

// The next `size` bytes of the model that was begun, not cleared; null when the area cannot hold them.
uint8_t* ModelMem_Reserve(size_t size);

// Keeps the model that was begun, padded to a multiple of 1,024 bytes. False when all 17 entries are in use.
bool ModelMem_Commit();

// The tool's model, or null. Freeing any model may move the others, so a model must hold no addresses.
uint8_t* ModelMem_Find(int tool);

// Closes the gap that the model leaves. NotRegistered when the tool has none.
VisionResult ModelMem_Free(int tool);

// Forgets every model.
void ModelMem_Clear();
