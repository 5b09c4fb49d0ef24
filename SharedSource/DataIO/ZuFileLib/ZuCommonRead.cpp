// Reading chunks, and checking their headers and sums.

#include <algorithm>
#include <limits>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/ZuFileLib/ChunkAccess.h"
#include "SharedSource/DataIO/ZuFileLib/ZuCommon.h"

namespace {

// Each byte must be zero or printable ASCII, from space to tilde. kNoTag is refused as well,
// because ZuCommon_OpenChunk takes it to mean that no particular tag is expected.
bool IsValidTag(ChunkTag tag) {
  return tag != kNoTag && std::ranges::all_of(BytesOf(tag), [](uint8_t letter) {
           return letter == 0 || (letter >= ' ' && letter <= '~');
         });
}

// The next chunk is found through the stored offset, so a false one could lead round in a circle.
bool ZuCommon_CheckHeader(const tsPART_HEADER& header, uint32_t position) {
  // The order of the sizes keeps later subtractions, such as size less header_size, from wrapping.
  // The end is added up in 64 bits: in 32 bits, offset 0xFFFFFFF0 plus size 0x20 would wrap to
  // 0x10 and pass the limit.
  return IsValidTag(header.tag) && header.header_sum == ZuCommon_GetHeaderSum(header) && header.offset == position &&
         header.header_size >= kPlainHeaderSize && header.size >= header.header_size &&
         uint64_t{header.offset} + header.size <= std::numeric_limits<int32_t>::max();
}

// The size must match the elements exactly, so 3 elements of 100 bytes need kArrayHeaderSize +
// 300. ZuCommon_SeekArrayElement relies on this when it multiplies in 32 bits.
bool ZuCommon_CheckArrayHeader(const ChunkHeader& header) {
  return header.base.header_size == kArrayHeaderSize && header.array.element_size > 0 &&
         header.base.size == kArrayHeaderSize + uint64_t{header.array.element_count} * header.array.element_size;
}

// Lowers the count to the entries that lie within the bytes held.
bool ZuCommon_CheckIndexedHeader(ChunkHeader& header, size_t bytes_held) {
  IndexedExtension& indexed = header.indexed;
  // The table must lie aligned behind the fixed fields and end exactly where the header ends.
  if (indexed.table_offset < IndexedHeaderSize(0) || indexed.table_offset % kChunkAlignment != 0 ||
      header.base.header_size != indexed.table_offset + indexed.entry_count * sizeof(ChunkEntry)) {
    return false;
  }
  // Gives 0 rather than wrapping when the bytes held end before the table.
  const size_t table_bytes = bytes_held - std::min<size_t>(bytes_held, indexed.table_offset);
  // The bytes held never exceed the stored header, so this can only lower the count. With room for
  // four and a half of ten entries, 4 remain. It must be set before the loop, since
  // ZuCommon_GetEntry goes by it.
  indexed.entry_count = static_cast<uint16_t>(table_bytes / sizeof(ChunkEntry));
  for (size_t index = 0; index < indexed.entry_count; ++index) {
    const auto [offset, size] = ZuCommon_GetEntry(header, index);
    // An entry of zeros is one that was never begun. An empty one with an offset still has that
    // offset checked.
    if (offset == 0 && size == 0) continue;
    // Entry offsets count from the start of the chunk, not of its data, so a valid one cannot
    // point into the header.
    if (offset < header.base.header_size || uint64_t{offset} + size > header.base.size) return false;
  }
  return true;
}

// Makes one attempt. The plain header is read into a record of its own and checked before any of
// it reaches `header`.
ZuResult ReadHeaderOnce(FileSlot slot, uint32_t position, ChunkHeader& header, size_t capacity) {
  Clear(header);
  tsPART_HEADER base;
  ZuResult result = ZuCommon_Seek(slot, position);
  if (!Failed(result)) result = chunk::Read(slot, WritableBytesOf(base));
  if (Failed(result)) return result;
  if (!ZuCommon_CheckHeader(base, position)) return ZuResult::Damaged;

  // A file must not be able to call itself verified.
  base.state = ChunkState::Empty;
  // A kind that is not known here is read as plain data, so its chunk can still be summed and
  // skipped.
  if (base.kind != ChunkKind::Array && base.kind != ChunkKind::Indexed) base.kind = ChunkKind::Plain;
  header.base = base;

  // At least kPlainHeaderSize, since ZuCommon_CheckHeader and ZuCommon_ReadHeader hold both values
  // to that. The subspan below needs it.
  const size_t bytes_held = std::min<size_t>(base.header_size, capacity);
  result = chunk::Read(slot, WritableBytesOf(header).first(bytes_held).subspan(kPlainHeaderSize));
  if (Failed(result)) return result;
  if (base.kind == ChunkKind::Array && !ZuCommon_CheckArrayHeader(header)) return ZuResult::Damaged;
  if (base.kind == ChunkKind::Indexed && !ZuCommon_CheckIndexedHeader(header, bytes_held)) return ZuResult::Damaged;
  return ZuResult::Done;
}

// The sum covers all that follows the plain header, an array's fields or an entry table included,
// but not the padding. ZuCommon_EndChunk adds those fields after the data, while here they come
// first, so the checksum must not depend on the order of the pieces.
ZuResult ZuCommon_VerifyChunkData(FileSlot slot, const tsPART_HEADER& header) {
  uint32_t sum = 0;
  const ZuResult result =
      chunk::ReadBlocks(slot, header.offset + kPlainHeaderSize, header.size - kPlainHeaderSize,
                        [&](std::span<const uint8_t> block) { sum = ZuCommon_AddChecksum(sum, block); });
  return Failed(result) || sum == header.data_sum ? result : ZuResult::Damaged;
}

// Only Damaged leads to another attempt; any other result, failure or not, is returned at once.
template <typename Attempt>
ZuResult RetryWhileDamaged(Attempt attempt) {
  ZuResult result = ZuResult::Damaged;
  for (int i = 0; i < chunk::kAttempts && result == ZuResult::Damaged; ++i) result = attempt();
  return result;
}

// Reads on in data of `size` bytes of which `position` have been read, and advances that.
ZuResult ZuCommon_ReadData(FileSlot slot, std::span<uint8_t> buffer, uint32_t size, uint32_t& position) {
  // A position beyond the size leaves 0 available instead of wrapping to a huge count.
  const size_t available = size - std::min(size, position);
  const size_t count = std::min(buffer.size(), available);
  if (count == 0) return ZuResult::Nothing;
  if (const ZuResult result = chunk::Read(slot, buffer.first(count)); Failed(result)) return result;
  position += static_cast<uint32_t>(count);
  // With 100 bytes of which 40 have been read, a buffer of 60 gives Done, one of 50 gives
  // MoreLeft, and one of 80 receives 60 bytes and gives Short.
  if (available == buffer.size()) return ZuResult::Done;
  return available > buffer.size() ? ZuResult::MoreLeft : ZuResult::Short;
}

// The default argument is evaluated at the call, so an error is recorded for the function that was
// misused, not for this one.
bool RequireOpened(FileSlot slot, const ChunkHeader& header, ChunkKind kind,
                   std::source_location where = std::source_location::current()) {
  return chunk::Require(slot, header, ChunkState::Complete, where) && !RecordError(header.base.kind != kind, where);
}

uint32_t DataStart(const ChunkHeader& header) { return header.base.offset + header.base.header_size; }

}  // namespace

ZuResult ZuCommon_ReadHeader(FileSlot slot, ChunkHeader& header, size_t capacity) {
  Clear(header);
  if (!chunk::Require(slot, header, ChunkState::Empty) ||
      RecordError(capacity < kPlainHeaderSize || capacity > sizeof(header))) {
    return ZuResult::WrongState;
  }
  uint32_t position = 0;
  // Taken once, outside the attempts, because each of them moves the position and the next must
  // start at the same chunk.
  if (const ZuResult result = chunk::Tell(slot, position); Failed(result)) return result;
  return RetryWhileDamaged([&] { return ReadHeaderOnce(slot, AlignedSize(position), header, capacity); });
}

ZuResult ZuCommon_OpenChunk(FileSlot slot, ChunkHeader& header, size_t capacity, ChunkTag expected_tag) {
  if (const ZuResult result = ZuCommon_ReadHeader(slot, header, capacity); Failed(result)) return result;
  // Compared before the data are summed, so a chunk that is not wanted costs only its header. The
  // header stays filled in, but cannot be used for reading.
  if (expected_tag != kNoTag && expected_tag != header.base.tag) return ZuResult::WrongTag;
  const ZuResult result = RetryWhileDamaged([&] { return ZuCommon_VerifyChunkData(slot, header.base); });
  // The reading functions below insist on this state, so data can be had only after the sum has
  // matched.
  if (!Failed(result)) header.base.state = ChunkState::Complete;
  return result;
}

ZuResult ZuCommon_ReadChunkData(FileSlot slot, const ChunkHeader& header, std::span<uint8_t> buffer) {
  if (!RequireOpened(slot, header, ChunkKind::Plain)) return ZuResult::WrongState;
  const ZuResult result = ZuCommon_Seek(slot, DataStart(header));
  return Failed(result) ? result : ZuCommon_ReadChunkDataNext(slot, header, buffer);
}

ZuResult ZuCommon_ReadChunkDataNext(FileSlot slot, const ChunkHeader& header, std::span<uint8_t> buffer) {
  if (!RequireOpened(slot, header, ChunkKind::Plain)) return ZuResult::WrongState;
  uint32_t position = 0;
  if (const ZuResult result = chunk::Tell(slot, position); Failed(result)) return result;
  // How far the data have been read follows from the slot's position alone, so another access to
  // the slot between two calls changes what comes next. A position before the data wraps to a huge
  // number, for which ZuCommon_ReadData gives Nothing.
  position -= DataStart(header);
  return ZuCommon_ReadData(slot, buffer, header.base.size - header.base.header_size, position);
}

ZuResult ZuCommon_SeekArrayElement(FileSlot slot, ChunkHeader& header, size_t index) {
  if (!RequireOpened(slot, header, ChunkKind::Array)) return ZuResult::WrongState;
  ArrayExtension& array = header.array;
  array.position = 0;
  // An index past the end is held as element_count, so that reading afterwards gives Nothing too.
  array.current = static_cast<uint16_t>(std::min<size_t>(index, array.element_count));
  if (index >= array.element_count) return ZuResult::Nothing;
  return ZuCommon_Seek(slot, DataStart(header) + array.current * array.element_size);
}

// The bytes come from where the slot stands, while array.position only counts them.
// ZuCommon_SeekArrayElement must therefore come first, with no other access to the slot in
// between.
ZuResult ZuCommon_ReadArrayElementData(FileSlot slot, ChunkHeader& header, std::span<uint8_t> buffer) {
  if (!RequireOpened(slot, header, ChunkKind::Array)) return ZuResult::WrongState;
  if (header.array.current >= header.array.element_count) return ZuResult::Nothing;
  return ZuCommon_ReadData(slot, buffer, header.array.element_size, header.array.position);
}

ZuResult ZuCommon_SeekIndexedEntry(FileSlot slot, ChunkHeader& header, size_t index) {
  if (!RequireOpened(slot, header, ChunkKind::Indexed)) return ZuResult::WrongState;
  header.indexed.position = 0;
  header.indexed.current = static_cast<uint16_t>(std::min<size_t>(index, header.indexed.entry_count));
  // Gives zeros for an index past the end, so a missing entry and an empty one both end as
  // Nothing.
  const ChunkEntry entry = ZuCommon_GetEntry(header, index);
  return entry.size == 0 ? ZuResult::Nothing : ZuCommon_Seek(slot, header.base.offset + entry.offset);
}

ZuResult ZuCommon_ReadIndexedEntryData(FileSlot slot, ChunkHeader& header, std::span<uint8_t> buffer) {
  if (!RequireOpened(slot, header, ChunkKind::Indexed)) return ZuResult::WrongState;
  const ChunkEntry entry = ZuCommon_GetEntry(header, header.indexed.current);
  return ZuCommon_ReadData(slot, buffer, entry.size, header.indexed.position);
}

// Answers with zeros for a chunk of another kind, or an index outside the entries held, so callers
// need not check the index themselves.
ChunkEntry ZuCommon_GetEntry(const ChunkHeader& header, size_t index) {
  ChunkEntry entry{};
  const bool held = header.base.kind == ChunkKind::Indexed && index < header.indexed.entry_count &&
                    ReadRecord(entry, BytesOf(header), header.indexed.table_offset + index * sizeof(entry));
  return held ? entry : ChunkEntry{};
}
