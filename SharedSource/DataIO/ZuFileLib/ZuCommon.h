// Writes and reads chunks in a file that is already open. What is written is read back and compared, and a chunk is
// checked against its sums before any of it is handed out; both are tried several times before they fail.
//
// One chunk of a file is open at a time, and nothing else moves the file's position meanwhile. A call that breaks its
// contract is recorded and gives WrongState. For the GUI thread only.

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "Common/ErrorDef.h"
#include "SharedSource/DataIO/ZuFileLib/ChunkFormat.h"
#include "SharedSource/DataIO/ZuFileLib/FileAccessWrapper.h"

enum class ZuResult : int32_t {
  Done = 0,      // For a read: the buffer is full, and nothing is left.
  Short = 1,     // The data ended before the buffer did.
  MoreLeft = 2,  // The buffer ended before the data did.
  Nothing = 3,   // Nothing is left, or the element, entry or part is absent.

  WrongState = -93,
  UnsupportedVersion = -94,
  WrongTag = -95,
  Damaged = -96,
  ReadBackDiffers = -97,
  ReadFailed = -98,
  WriteFailed = -99,
  FileFailed = -100,  // Opening, positioning, closing or renaming.
};

constexpr bool Failed(ZuResult result) { return result < ZuResult::Done; }

// Whether a read found data, or a part that was to be opened is there and sound.
constexpr bool Found(ZuResult result) { return !Failed(result) && result != ZuResult::Nothing; }

// The result of the library's last file access. After a failure it is the cause, if the system named one; tidying up
// does not overwrite it.
extern teERROR_CODE ZuFileLib_LastFileError;

// Keeps the result of a file access as the last file error, and gives Done or `failure`.
ZuResult ZuCommon_NoteAccess(teERROR_CODE code, ZuResult failure = ZuResult::FileFailed);

// `start` plus the sum of the bytes, wrapping round.
uint32_t ZuCommon_AddChecksum(uint32_t start, std::span<const uint8_t> bytes);
uint16_t ZuCommon_GetHeaderSum(tsPART_HEADER header);

ZuResult ZuCommon_Seek(FileSlot slot, uint32_t position);
ZuResult ZuCommon_SeekNextChunk(FileSlot slot, const ChunkHeader& header);

// A plain chunk at the current position: Begin, any number of writes, End. The header must live as long.
ZuResult ZuCommon_BeginChunk(FileSlot slot, ChunkHeader& header, uint16_t header_size, ChunkTag tag);
ZuResult ZuCommon_WriteChunkData(FileSlot slot, ChunkHeader& header, std::span<const uint8_t> data);
ZuResult ZuCommon_EndChunk(FileSlot slot, ChunkHeader& header);
ZuResult ZuCommon_WriteWholeChunk(FileSlot slot, ChunkHeader& header, ChunkTag tag, std::span<const uint8_t> data);

// An array chunk. Finishing an element fills its rest with zeros; WriteArrayElement writes and finishes one.
ZuResult ZuCommon_BeginArrayChunk(FileSlot slot, ChunkHeader& header, ChunkTag tag, uint32_t element_size);
ZuResult ZuCommon_WriteArrayElementData(FileSlot slot, ChunkHeader& header, std::span<const uint8_t> data);
ZuResult ZuCommon_FinishArrayElement(FileSlot slot, ChunkHeader& header);
ZuResult ZuCommon_WriteArrayElement(FileSlot slot, ChunkHeader& header, std::span<const uint8_t> data);
ZuResult ZuCommon_EndArrayChunk(FileSlot slot, ChunkHeader& header);

// An indexed chunk. Its entries may come in any order, each at most once.
ZuResult ZuCommon_BeginIndexedChunk(FileSlot slot, ChunkHeader& header, size_t entry_count, ChunkTag tag);
ZuResult ZuCommon_BeginIndexedEntry(FileSlot slot, ChunkHeader& header, size_t index);
ZuResult ZuCommon_WriteIndexedEntryData(FileSlot slot, ChunkHeader& header, std::span<const uint8_t> data);
ZuResult ZuCommon_EndIndexedChunk(FileSlot slot, ChunkHeader& header);

// Reads and checks the header of the next chunk, but not its data. Of an indexed chunk only the entries within
// `capacity` bytes of header are kept.
ZuResult ZuCommon_ReadHeader(FileSlot slot, ChunkHeader& header, size_t capacity);

// The same, and then checks the tag, unless kNoTag is expected, and the data sum. The reads below need this.
ZuResult ZuCommon_OpenChunk(FileSlot slot, ChunkHeader& header, size_t capacity, ChunkTag expected_tag);

// A plain chunk's data, from their start and from the current position.
ZuResult ZuCommon_ReadChunkData(FileSlot slot, const ChunkHeader& header, std::span<uint8_t> buffer);
ZuResult ZuCommon_ReadChunkDataNext(FileSlot slot, const ChunkHeader& header, std::span<uint8_t> buffer);

// Seek an element or entry, then read it piece by piece. An index past the chunk's count is absent.
ZuResult ZuCommon_SeekArrayElement(FileSlot slot, ChunkHeader& header, size_t index);
ZuResult ZuCommon_ReadArrayElementData(FileSlot slot, ChunkHeader& header, std::span<uint8_t> buffer);
ZuResult ZuCommon_SeekIndexedEntry(FileSlot slot, ChunkHeader& header, size_t index);
ZuResult ZuCommon_ReadIndexedEntryData(FileSlot slot, ChunkHeader& header, std::span<uint8_t> buffer);

// An entry of an indexed chunk's table. Absent past its count, and for any other header.
ChunkEntry ZuCommon_GetEntry(const ChunkHeader& header, size_t index);
