// The headers of the chunks that every setting file is made of. docs/file-formats.md describes the layout.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Common/Records/Constants.h"

// Up to four characters, compared as one value.
using ChunkTag = uint32_t;
inline constexpr ChunkTag kNoTag = 0;

constexpr ChunkTag MakeTag(std::string_view text) {
  ChunkTag tag = 0;
  for (size_t i = 0; i < text.size(); ++i) tag |= ChunkTag{static_cast<uint8_t>(text[i])} << (BYTE_BIT * i);
  return tag;
}

enum class ChunkKind : uint8_t {
  Plain = 0,    // One block of data. A reader takes every unknown kind for this.
  Array = 1,    // Elements of one size.
  Indexed = 2,  // A table of entries of any size.
};

// Always Empty in a file.
enum class ChunkState : uint8_t { Empty = 0, Writing = 0x40, Complete = 0x80 };

struct tsPART_HEADER {
  ChunkTag tag;
  uint16_t header_sum;  // Of these 24 bytes, with this member as 0.
  uint16_t header_size;
  uint32_t offset;    // Where the chunk starts in the file.
  uint32_t size;      // Header and data, without the padding.
  uint32_t data_sum;  // Of everything behind these 24 bytes.
  ChunkState state;
  ChunkKind kind;
  uint8_t reserved[2];
};
static_assert(sizeof(tsPART_HEADER) == 24);

// `position` and `current` of both extensions are the cursor of the writer or reader, and 0 in a file.
struct ArrayExtension {
  uint32_t position;
  uint16_t current;
  uint16_t reserved0;
  uint32_t element_size;
  uint16_t element_count;
  uint16_t reserved1;
  std::array<uint8_t, 8> part_specific;
};
static_assert(sizeof(ArrayExtension) == 24);

struct IndexedExtension {
  uint32_t position;
  uint16_t current;
  uint16_t reserved0;
  uint16_t entry_count;
  uint16_t table_offset;  // From the start of the chunk.
  uint8_t reserved1[12];
};
static_assert(sizeof(IndexedExtension) == 24);

// Both members are 0 for an absent entry.
struct ChunkEntry {
  uint32_t offset;  // From the start of the chunk.
  uint32_t size;
};
static_assert(sizeof(ChunkEntry) == 8);

// The longest table is that of a program file, with an entry for every registered image of every tool.
inline constexpr size_t kMaxChunkEntries = VSA_MAX_NUM * TAT_IMAGE_MAX;

// Room for the header of any chunk. Its first `base.header_size` bytes are those in the file.
struct ChunkHeader {
  tsPART_HEADER base;
  union {
    ArrayExtension array;
    IndexedExtension indexed;
  };
  std::array<ChunkEntry, kMaxChunkEntries> table;  // As we write it. A reader uses ZuCommon_GetEntry.
};
static_assert(sizeof(ChunkHeader) == 3312);

inline constexpr uint16_t kPlainHeaderSize = sizeof(tsPART_HEADER);
inline constexpr uint16_t kArrayHeaderSize = offsetof(ChunkHeader, table);

constexpr uint16_t IndexedHeaderSize(size_t entry_count) {
  return static_cast<uint16_t>(kArrayHeaderSize + entry_count * sizeof(ChunkEntry));
}

// Every chunk starts at a multiple of this.
inline constexpr uint32_t kChunkAlignment = 4;

// What a chunk of this size takes up in a file.
constexpr uint32_t AlignedSize(size_t size) {
  return static_cast<uint32_t>((size + kChunkAlignment - 1) / kChunkAlignment * kChunkAlignment);
}

constexpr uint32_t PlainChunkSize(size_t data_size) { return AlignedSize(kPlainHeaderSize + data_size); }
