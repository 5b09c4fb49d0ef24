// The parts of the setting files, written into and read from an open context. FileKinds.h names them and gives each its
// form. A part is read after ZuFile_OpenPart; one that the file lacks reads as Nothing. Any failure marks the context.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "Common/Records/Tuning.h"
#include "SharedSource/DataIO/ZuFileLib/ZuFile.h"

// Holds any one record or image of a file, and the rows of a bitmap.
using TransferBuffer = std::array<uint8_t, 512'000>;

// A plain part, whole.
ZuResult ZuFile_WritePart(tsSETTING_FILE_CONTEXT& context, size_t part, std::span<const uint8_t> data);

// An array or indexed part: Begin, its elements or entries, End. An element that is given short is filled with zeros.
ZuResult ZuFile_BeginWriteArray(tsSETTING_FILE_CONTEXT& context, size_t part, size_t element_size);
ZuResult ZuFile_WriteElement(tsSETTING_FILE_CONTEXT& context, size_t part, std::span<const uint8_t> data);
ZuResult ZuFile_BeginWriteIndexed(tsSETTING_FILE_CONTEXT& context, size_t part, size_t entry_count);
ZuResult ZuFile_WriteEntry(tsSETTING_FILE_CONTEXT& context, size_t part, size_t index, std::span<const uint8_t> data);
ZuResult ZuFile_EndWritePart(tsSETTING_FILE_CONTEXT& context, size_t part);

// Each zeroes the buffer first, so that nothing of an earlier file stands behind data that are short.
ZuResult ZuFile_ReadPart(tsSETTING_FILE_CONTEXT& context, size_t part, std::span<uint8_t> buffer);
ZuResult ZuFile_ReadElement(tsSETTING_FILE_CONTEXT& context, size_t part, size_t index, std::span<uint8_t> buffer);
ZuResult ZuFile_ReadEntry(tsSETTING_FILE_CONTEXT& context, size_t part, size_t index, std::span<uint8_t> buffer);

// The size of a plain part's data, and the length of an array part. Both are 0 unless the part has been opened.
size_t ZuFile_GetDataSize(const tsSETTING_FILE_CONTEXT& context, size_t part);
uint16_t ZuFile_GetElementCount(const tsSETTING_FILE_CONTEXT& context, size_t part);

// Opens a backup's picture log, and remembers that it was sound.
ZuResult ZuFile_BeginReadPlog(tsSETTING_FILE_CONTEXT& context);

// Opens it without summing it again, if it is remembered and its header has not changed. Otherwise Nothing.
ZuResult ZuFile_ResumeReadPlog(tsSETTING_FILE_CONTEXT& context);

// What tuning and program files keep of an area tool beside each image.
inline constexpr uint32_t kToolBlockSize = sizeof(tsTAT_TOOL_INFO_AREA);

// The part-specific bytes of ATPT's header.
struct AtptInfo {
  uint8_t vsa_type;
  uint8_t bank;
  uint8_t tool;
  uint8_t reserved;
  uint32_t tool_block_size;
};
static_assert(sizeof(AtptInfo) == 8);

// What an ATPT element starts with.
struct AtptHead {
  uint8_t tuning_state;
  uint8_t reserved[3];
};
static_assert(sizeof(AtptHead) == 4);

// A PATN element.
struct PatnElement {
  uint8_t image_count;
  uint8_t reserved[3];
};
static_assert(sizeof(PatnElement) == 4);

// What a PATP entry starts with.
struct PatpHead {
  uint8_t tuning_state;
  uint8_t tool;
  uint8_t vsa_type;
  uint8_t reserved;
  uint32_t tool_block_size;
};
static_assert(sizeof(PatpHead) == 8);

// The writers store `tool_block` only when the part or the head gives it a size.
ZuResult ZuFile_BeginWriteAtpt(tsSETTING_FILE_CONTEXT& context, const AtptInfo& info, size_t image_size);
ZuResult ZuFile_WriteAtptRecord(tsSETTING_FILE_CONTEXT& context, uint8_t tuning_state,
                                const tsTAT_TOOL_INFO_AREA& tool_block, std::span<const uint8_t> image);
ZuResult ZuFile_WritePatpEntry(tsSETTING_FILE_CONTEXT& context, size_t index, const PatpHead& head,
                               const tsTAT_TOOL_INFO_AREA& tool_block, std::span<const uint8_t> image);

AtptInfo ZuFile_GetAtptInfo(const tsSETTING_FILE_CONTEXT& context);

// The readers zero `tool_block` when the file has none. They give Damaged unless the stored block has no size or its
// own, and the stored image fills `image` exactly.
ZuResult ZuFile_ReadAtptRecord(tsSETTING_FILE_CONTEXT& context, size_t index, uint8_t& tuning_state,
                               tsTAT_TOOL_INFO_AREA& tool_block, std::span<uint8_t> image);
ZuResult ZuFile_ReadPatpEntry(tsSETTING_FILE_CONTEXT& context, size_t index, PatpHead& head,
                              tsTAT_TOOL_INFO_AREA& tool_block, std::span<uint8_t> image);
