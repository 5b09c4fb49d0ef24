// What the functions of the vision library answer. The library records no errors itself: that is left to its callers.
//
// All of its working state is static, so no two calls into it may overlap.

#pragma once

#include <cstdint>

// A few numbers have two names, because two families of functions read them differently.
enum class VisionResult : uint32_t {
  Ok = 0,
  WeakModel = 1,              // Registration: the model was built, but has too few edges.
  TuningArgumentMissing = 1,  // Tuning.
  OutsideScreen = 1,          // Detect-range editing: a warning that the valid region leaves the captured area.
  EmptyReference = 2,         // Registration: the reference area is 0.
  PickRefused = 2,            // Detect-range editing.
  WrongImageGeometry = 3,
  MemoryFull = 4,       // Registration: model memory.
  BadEditArgument = 4,  // Detect-range editing: a missing argument or a wrong tool type.
  NothingFound = 5,     // Also: nothing to step or to undo.
  LightAdjustRefused = 6,
  CenterOnPixelBorder = 7,
  BadArgument = 8,  // Something required is missing, or a region is of an unknown kind.
  OutOfRange = 9,   // An index; also a mask list that cannot be read to its end.
  WrongToolKind = 11,
  NoMasterImage = 12,
  NotRegistered = 13,  // Also: nothing to run.
  RegistrationFailed = 14,
  Unsupported = 16,  // An ellipse, or a kind of tool that cannot be run.
};
