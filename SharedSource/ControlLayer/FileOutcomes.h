// How control functions tell the front end about a file: the two coarser forms of why it was refused, whose file it is,
// and how large.

#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "Common/ErrorDef.h"

enum class FileResult : uint32_t {
  Ok = 0,
  NotFitting = 1,
  OtherVsa = 2,
  Damaged = 3,
  NeedsNewerFirmware = 4,
  OtherModel = 5,
  Other = 6,
};

enum class FileErrorIndex : uint32_t {
  None = 0,
  Damaged = 1,
  NeedsSpecialOrder = 2,
  NeedsNewerSpecialOrder = 3,
  NeedsMuchNewerFirmware = 4,
  NeedsNewerFirmware = 5,
  SettingVersionTooNew = 6,
  OtherModel = 7,
  PartMissing = 8,
  NotFitting = 9,
  OtherVsa = 10,
  Other = 11,
};

FileResult MapFileErrorToResult(teERROR_CODE code);
FileErrorIndex MapFileErrorToIndex(teERROR_CODE code);

// Empty when the caller wants no name, and nothing when the buffer is too small.
std::optional<std::span<char16_t>> ModelNameBuffer(char16_t* buffer, int16_t capacity);

// Rounded up.
constexpr uint32_t ToKibibytes(uint32_t bytes) { return (bytes + 1023) / 1024; }
