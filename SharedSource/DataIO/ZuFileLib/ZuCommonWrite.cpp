// Writing chunks, and reading back what was written.

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/ZuFileLib/ChunkAccess.h"
#include "SharedSource/DataIO/ZuFileLib/ZuCommon.h"

namespace {

// Serves for filling up elements and for padding. The padding is taken from it in one piece, so
// kChunkAlignment must not outgrow it.
constexpr std::array<uint8_t, 32> kZeros{};
// Marks that no entry has been begun; 0 would not do, being a real index.
constexpr uint16_t kNoEntry = std::numeric_limits<uint16_t>::max();

// Only header_size bytes of the record belong to the file, so an indexed chunk stores no more of
// the table than it has entries.
std::span<const uint8_t> StoredBytes(const ChunkHeader& header) {
  return BytesOf(header).first(header.base.header_size);
}

bool RequireWriting(FileSlot slot, const ChunkHeader& header, ChunkKind kind,
                    std::source_location where = std::source_location::current()) {
  return chunk::Require(slot, header, ChunkState::Writing, where) && !RecordError(header.base.kind != kind, where);
}

ZuResult WriteAt(FileSlot slot, uint32_t position, std::span<const uint8_t> bytes) {
  // Lets empty data and a padding of 0 bytes pass without a call to the system.
  if (bytes.empty()) return ZuResult::Done;
  uint32_t count = 0;
  return ZuCommon_NoteAccess(FileAccessWrapper_WriteAt(slot, count, bytes, static_cast<int32_t>(position)),
                             ZuResult::WriteFailed);
}

ZuResult ZuCommon_VerifyWritten(FileSlot slot, uint32_t position, std::span<const uint8_t> data) {
  bool same = true;
  const ZuResult result = chunk::ReadBlocks(slot, position, data.size(), [&](std::span<const uint8_t> block) {
    same = same && std::memcmp(block.data(), data.data(), block.size()) == 0;
    // Moves on even after a difference, so that each block is compared with its own bytes.
    data = data.subspan(block.size());
  });
  return Failed(result) || same ? result : ZuResult::ReadBackDiffers;
}

// Leaves the position behind the bytes. A write that the system refuses is not tried again.
ZuResult WriteVerified(FileSlot slot, uint32_t position, std::span<const uint8_t> bytes) {
  ZuResult result = ZuResult::Done;
  for (int attempt = 0; attempt < chunk::kAttempts; ++attempt) {
    if (result = WriteAt(slot, position, bytes); Failed(result)) break;
    // Any failure of reading back, not only a difference, leads to the bytes being written again.
    // After the last attempt its result is returned.
    if (result = ZuCommon_VerifyWritten(slot, position, bytes); !Failed(result)) break;
  }
  return result;
}

// While a chunk is being written its size covers what it has so far, so this is also where the
// next data go.
uint32_t EndOf(const ChunkHeader& header) { return header.base.offset + header.base.size; }

ZuResult ZuCommon_PadToAlignment(FileSlot slot, const ChunkHeader& header) {
  // The header has just been rewritten, which leaves the position near the start of the chunk.
  // Without this, a chunk that needs no padding would leave it there, and the next chunk would
  // begin inside this one.
  if (const ZuResult result = ZuCommon_Seek(slot, EndOf(header)); Failed(result)) return result;
  return WriteAt(slot, EndOf(header), std::span(kZeros).first(AlignedSize(header.base.size) - header.base.size));
}

}  // namespace

ZuResult ZuCommon_BeginChunk(FileSlot slot, ChunkHeader& header, uint16_t header_size, ChunkTag tag) {
  Clear(header);
  if (!chunk::Require(slot, header, ChunkState::Empty) ||
      RecordError(header_size < kPlainHeaderSize || header_size > sizeof(header) || tag == kNoTag)) {
    return ZuResult::WrongState;
  }
  header.base.tag = tag;
  header.base.header_size = header_size;
  // The chunk starts wherever the slot stands. The padding of the chunk before is what keeps that
  // aligned.
  ZuResult result = chunk::Tell(slot, header.base.offset);
  // This only holds the header's place, so it is not read back.
  if (!Failed(result)) result = WriteAt(slot, header.base.offset, StoredBytes(header));
  if (Failed(result)) return result;
  // Set only after the placeholder is written. The file thus holds a size of 0, below the header
  // size, and ZuCommon_CheckHeader refuses a chunk that was never ended.
  header.base.state = ChunkState::Writing;
  header.base.size = header_size;
  return ZuResult::Done;
}

ZuResult ZuCommon_WriteChunkData(FileSlot slot, ChunkHeader& header, std::span<const uint8_t> data) {
  // Taken before the size grows. For a chunk at 64 with a size of 48, ten more bytes go to 112 and
  // make the size 58.
  const uint32_t position = EndOf(header);
  if (!chunk::Require(slot, header, ChunkState::Writing) ||
      RecordError(uint64_t{position} + data.size() > std::numeric_limits<int32_t>::max())) {
    return ZuResult::WrongState;
  }
  header.base.data_sum = ZuCommon_AddChecksum(header.base.data_sum, data);
  header.base.size += static_cast<uint32_t>(data.size());
  return WriteVerified(slot, position, data);
}

ZuResult ZuCommon_EndChunk(FileSlot slot, ChunkHeader& header) {
  if (!chunk::Require(slot, header, ChunkState::Writing)) return ZuResult::WrongState;
  // The stored header must not say Writing, and its sum is formed over what is stored.
  header.base.state = ChunkState::Empty;
  // The fields behind the plain header, such as the element count or the entry table, change until
  // now, so they are summed only here. The header's own sum comes last, when the other fields are
  // final.
  header.base.data_sum = ZuCommon_AddChecksum(header.base.data_sum, StoredBytes(header).subspan(kPlainHeaderSize));
  header.base.header_sum = ZuCommon_GetHeaderSum(header.base);
  ZuResult result = WriteVerified(slot, header.base.offset, StoredBytes(header));
  if (!Failed(result)) result = ZuCommon_PadToAlignment(slot, header);
  // After a failure the chunk counts as unfinished, and FinishWriting refuses a file with such a
  // part.
  header.base.state = Failed(result) ? ChunkState::Writing : ChunkState::Complete;
  return result;
}

// The header is cleared at the start, so one record can serve for several chunks in turn.
ZuResult ZuCommon_WriteWholeChunk(FileSlot slot, ChunkHeader& header, ChunkTag tag, std::span<const uint8_t> data) {
  ZuResult result = ZuCommon_BeginChunk(slot, header, kPlainHeaderSize, tag);
  if (!Failed(result)) result = ZuCommon_WriteChunkData(slot, header, data);
  return Failed(result) ? result : ZuCommon_EndChunk(slot, header);
}

ZuResult ZuCommon_BeginArrayChunk(FileSlot slot, ChunkHeader& header, ChunkTag tag, uint32_t element_size) {
  if (RecordError(element_size == 0)) return ZuResult::WrongState;
  const ZuResult result = ZuCommon_BeginChunk(slot, header, kArrayHeaderSize, tag);
  // ZuCommon_BeginChunk clears the header, so the kind and the array's fields can only be set
  // after it. They reach the file when the chunk is ended.
  header.base.kind = ChunkKind::Array;
  header.array = {.element_size = element_size};
  return result;
}

ZuResult ZuCommon_WriteArrayElementData(FileSlot slot, ChunkHeader& header, std::span<const uint8_t> data) {
  if (!RequireWriting(slot, header, ChunkKind::Array) ||
      RecordError(data.size() > header.array.element_size - header.array.position)) {
    return ZuResult::WrongState;
  }
  header.array.position += static_cast<uint32_t>(data.size());
  return ZuCommon_WriteChunkData(slot, header, data);
}

ZuResult ZuCommon_FinishArrayElement(FileSlot slot, ChunkHeader& header) {
  if (!RequireWriting(slot, header, ChunkKind::Array)) return ZuResult::WrongState;
  // Fills the rest of the element with zeros. An element of 100 bytes with 30 written takes 32, 32
  // and 6 more; a full one takes none.
  while (const size_t left = header.array.element_size - header.array.position) {
    const std::span fill = std::span(kZeros).first(std::min(left, kZeros.size()));
    if (const ZuResult result = ZuCommon_WriteArrayElementData(slot, header, fill); Failed(result)) return result;
  }
  ++header.array.element_count;
  header.array.position = 0;
  return ZuResult::Done;
}

// Shorter data are filled up with zeros, while longer data are refused before anything is written.
ZuResult ZuCommon_WriteArrayElement(FileSlot slot, ChunkHeader& header, std::span<const uint8_t> data) {
  const ZuResult result = ZuCommon_WriteArrayElementData(slot, header, data);
  return Failed(result) ? result : ZuCommon_FinishArrayElement(slot, header);
}

ZuResult ZuCommon_EndArrayChunk(FileSlot slot, ChunkHeader& header) {
  // A position other than 0 means an element was begun but not finished. Its bytes would make the
  // size differ from the element count times the element size, and reading would find the chunk
  // damaged.
  if (!RequireWriting(slot, header, ChunkKind::Array) || RecordError(header.array.position != 0)) {
    return ZuResult::WrongState;
  }
  return ZuCommon_EndChunk(slot, header);
}

ZuResult ZuCommon_BeginIndexedChunk(FileSlot slot, ChunkHeader& header, size_t entry_count, ChunkTag tag) {
  // The table is part of the header record, so its length has to be limited before the header size
  // is worked out.
  if (RecordError(entry_count > kMaxChunkEntries)) return ZuResult::WrongState;
  const ZuResult result = ZuCommon_BeginChunk(slot, header, IndexedHeaderSize(entry_count), tag);
  header.base.kind = ChunkKind::Indexed;
  header.indexed = {
      .current = kNoEntry, .entry_count = static_cast<uint16_t>(entry_count), .table_offset = IndexedHeaderSize(0)};
  return result;
}

ZuResult ZuCommon_BeginIndexedEntry(FileSlot slot, ChunkHeader& header, size_t index) {
  if (!RequireWriting(slot, header, ChunkKind::Indexed) ||
      RecordError(index >= header.indexed.entry_count || header.table[index].offset != 0)) {
    return ZuResult::WrongState;
  }
  // The entry starts at the present end of the chunk, so entries may be begun in any order of
  // index. Beginning one ends the one before, which cannot be taken up again.
  header.table[index].offset = header.base.size;
  header.indexed.current = static_cast<uint16_t>(index);
  return ZuResult::Done;
}

ZuResult ZuCommon_WriteIndexedEntryData(FileSlot slot, ChunkHeader& header, std::span<const uint8_t> data) {
  if (!RequireWriting(slot, header, ChunkKind::Indexed) || RecordError(header.indexed.current == kNoEntry)) {
    return ZuResult::WrongState;
  }
  header.table[header.indexed.current].size += static_cast<uint32_t>(data.size());
  return ZuCommon_WriteChunkData(slot, header, data);
}

ZuResult ZuCommon_EndIndexedChunk(FileSlot slot, ChunkHeader& header) {
  if (!RequireWriting(slot, header, ChunkKind::Indexed)) return ZuResult::WrongState;
  // Keeps the index last written, or kNoEntry, out of the stored header.
  header.indexed.current = 0;
  return ZuCommon_EndChunk(slot, header);
}
