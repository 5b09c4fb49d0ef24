// The table through which every data file is opened: eight slots, 32-bit positions, and the library's error codes.
// For the GUI thread only, except where said.
//
// A slot that is out of range, not open, or open in a mode that forbids the call is recorded and gives Internal, as do
// an empty buffer and a negative seek. A path longer than kMaxPathLength gives PathTooLong. Nothing is retried or
// buffered here.

#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "Common/ErrorDef.h"
#include "Common/StringUtility.h"
#include "Platform/Files.h"

using FileSlot = int32_t;
inline constexpr FileSlot kNoFileSlot = -1;
inline constexpr FileSlot kFileSlotCount = 8;

// For the functions that take a position: stay where the file is. Any negative position means the same.
inline constexpr int32_t kCurrentFilePosition = -1;

// Opens the file in the lowest free slot. On failure `slot` is kNoFileSlot.
teERROR_CODE FileAccessWrapper_Open(std::u16string_view path, platform::OpenMode mode, FileSlot& slot);

// Frees the slot even when closing fails. Closing a free slot succeeds.
teERROR_CODE FileAccessWrapper_Close(FileSlot slot);

// `count` falls short of the buffer at the end of the file, which is no error.
teERROR_CODE FileAccessWrapper_Read(FileSlot slot, uint32_t& count, std::span<uint8_t> buffer);
teERROR_CODE FileAccessWrapper_ReadAt(FileSlot slot, uint32_t& count, std::span<uint8_t> buffer, int32_t position);

// Success means that every byte was written. After a failed write `count` is 0, though some may be in the file.
teERROR_CODE FileAccessWrapper_Write(FileSlot slot, uint32_t& count, std::span<const uint8_t> bytes);
teERROR_CODE FileAccessWrapper_WriteAt(FileSlot slot, uint32_t& count, std::span<const uint8_t> bytes,
                                       int32_t position);

// Returns once everything written to the slot would survive a power cut.
teERROR_CODE FileAccessWrapper_FlushToDisk(FileSlot slot);

teERROR_CODE FileAccessWrapper_Seek(FileSlot slot, int32_t position);
teERROR_CODE FileAccessWrapper_SeekEnd(FileSlot slot);

// A position or size of 4 GB or more gives FileFailed and 0.
teERROR_CODE FileAccessWrapper_Tell(FileSlot slot, uint32_t& position);
teERROR_CODE FileAccessWrapper_GetSize(FileSlot slot, uint32_t& size);

teERROR_CODE FileAccessWrapper_Remove(std::u16string_view path);

// Creates one level; FileExists when the name is taken.
teERROR_CODE FileAccessWrapper_MakeDirectory(std::u16string_view path);

// The same for the folder of a file that is about to be written: what precedes its last slash or backslash. If this
// fails for a reason that matters, so does creating the file.
void FileAccessWrapper_MakeDirectoryOf(std::u16string_view file_path);

// A name beside `target` for a file that is to replace it once complete: for X.ext the first free one of X_$$$ and
// X_$$0 to X_$$8, or else X_$$9 whether it is free or not. Both paths must fit, or this gives PathTooLong.
teERROR_CODE FileAccessWrapper_ChooseTemporaryPath(std::u16string_view target, PathBuffer& temporary);

// Moves a file; FileExists when `to` is taken. The length of the paths is left to the system.
teERROR_CODE FileAccessWrapper_Rename(std::u16string_view from, std::u16string_view to);

// Moves a closed file over `to` in one step: whatever happens, `to` is the old file or the new one.
teERROR_CODE FileAccessWrapper_Replace(std::u16string_view from, std::u16string_view to);

teERROR_CODE FileAccessWrapper_ErrnoToError(platform::FileError error);

// The path of the last attempt to open, zero-filled, for the system log. Any thread may call it.
PathBuffer FileAccessWrapper_GetLastPath();

// Owns a slot, and closes it on every way out of a scope.
class ScopedFileSlot {
 public:
  ScopedFileSlot() = default;
  ScopedFileSlot(const ScopedFileSlot&) = delete;
  ScopedFileSlot& operator=(const ScopedFileSlot&) = delete;
  ~ScopedFileSlot() { Close(); }

  // Closes the file that it holds first.
  teERROR_CODE Open(std::u16string_view path, platform::OpenMode mode);

  // Call this after writing, to hear of a late error. Succeeds when nothing is open.
  teERROR_CODE Close();

  FileSlot Get() const { return slot_; }

 private:
  FileSlot slot_ = kNoFileSlot;
};
