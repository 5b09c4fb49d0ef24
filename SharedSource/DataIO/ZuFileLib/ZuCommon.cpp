/*
 * Gives the chunk code its common steps: noting file errors, summing bytes, seeking and reading in
 * full. File accesses here pass through ZuCommon_NoteAccess, which keeps the cause while callers
 * see a ZuResult.
 */
#include "SharedSource/DataIO/ZuFileLib/ZuCommon.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/ZuFileLib/ChunkAccess.h"

namespace {

// One buffer shared by every ReadBlocks call, so `take` must neither start another nor keep its
// span.
std::array<uint8_t, 16 * 1024 * 1024> scratch;

}  // namespace

teERROR_CODE ZuFileLib_LastFileError;

ZuResult ZuCommon_NoteAccess(teERROR_CODE code, ZuResult failure) {
  // Success is stored too and clears an earlier error.
  ZuFileLib_LastFileError = code;
  return Failed(code) ? failure : ZuResult::Done;
}

uint32_t ZuCommon_AddChecksum(uint32_t start, std::span<const uint8_t> bytes) {
  // A run of this length cannot overflow 16 bits, and its fixed length lets the compiler vectorise the loop.
  constexpr size_t kRun = 256;
  for (; bytes.size() >= kRun; bytes = bytes.subspan(kRun)) {
    const uint8_t* const run = bytes.data();
    uint16_t sum = 0;
    for (size_t i = 0; i < kRun; ++i) sum += run[i];
    start += sum;
  }
  // Adds the last 0 to 255 bytes. Data can be summed in pieces by passing the previous result as
  // `start`.
  return std::accumulate(bytes.begin(), bytes.end(), start);
}

uint16_t ZuCommon_GetHeaderSum(tsPART_HEADER header) {
  // The sum cannot include itself, so its field counts as 0. The header is a copy, and the
  // caller's stays unchanged.
  header.header_sum = 0;
  return static_cast<uint16_t>(ZuCommon_AddChecksum(0, BytesOf(header)));
}

ZuResult ZuCommon_Seek(FileSlot slot, uint32_t position) {
  // No file of ours reaches this far, so the position is a false one out of a file.
  if (!std::in_range<int32_t>(position)) return ZuResult::Damaged;
  return ZuCommon_NoteAccess(FileAccessWrapper_Seek(slot, static_cast<int32_t>(position)));
}

ZuResult ZuCommon_SeekNextChunk(FileSlot slot, const ChunkHeader& header) {
  return ZuCommon_Seek(slot, header.base.offset + AlignedSize(header.base.size));
}

namespace chunk {

bool Require(FileSlot slot, const ChunkHeader& header, ChunkState state, std::source_location where) {
  return !RecordError(slot < 0 || slot >= kFileSlotCount || header.base.state != state, where);
}

ZuResult Tell(FileSlot slot, uint32_t& position) { return ZuCommon_NoteAccess(FileAccessWrapper_Tell(slot, position)); }

ZuResult Read(FileSlot slot, std::span<uint8_t> buffer) {
  // The file layer records an empty buffer as misuse, but here reading nothing is fine.
  if (buffer.empty()) return ZuResult::Done;
  uint32_t count = 0;
  const ZuResult result = ZuCommon_NoteAccess(FileAccessWrapper_Read(slot, count, buffer), ZuResult::ReadFailed);
  // Reaching the end of the file early is no error below, so the count reveals it. The last file
  // error then stays None.
  return count == buffer.size() ? result : ZuResult::ReadFailed;
}

ZuResult ReadBlocks(FileSlot slot, uint32_t position, size_t size,
                    const std::function<void(std::span<const uint8_t>)>& take) {
  if (const ZuResult result = ZuCommon_Seek(slot, position); Failed(result)) return result;
  while (size > 0) {
    // 40 MB arrive as blocks of 16, 16 and 8 MB. If a later block fails, `take` has already seen
    // the earlier ones.
    const std::span block = std::span(scratch).first(std::min(size, scratch.size()));
    if (const ZuResult result = Read(slot, block); Failed(result)) return result;
    take(block);
    size -= block.size();
  }
  return ZuResult::Done;
}

}  // namespace chunk
