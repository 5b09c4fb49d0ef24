// Files and folders by UTF-16 path. Backslash and slash both separate folders, on every system.

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "Platform/Replaceable.h"

namespace platform {

// Why a file operation failed. A failure is never None: one without a known cause is Other.
enum class [[nodiscard]] FileError{
    None,          NotPermitted, NotFound, OutOfMemory,  AccessDenied, Busy,
    AlreadyExists, NotAFolder,   DiskFull, ReadOnlyDisk, NameTooLong,  Other,
};

enum class OpenMode {
  Read,          // An existing file, to read.
  Update,        // An existing file, to read and write.
  Write,         // Created or emptied, to write.
  WriteAndRead,  // Created or emptied, to write and read.
  CreateNew,     // Created, to write and read; AlreadyExists when there is one.
};

// An open file, for one thread at a time. Nothing is buffered here: every call reaches the system, so move large
// blocks. The destructor closes the file.
class File {
 public:
  virtual ~File() = default;

  // Reads from the current position. `count` falls short of the buffer only at the end of the file or with an error.
  virtual FileError Read(std::span<uint8_t> buffer, size_t& count) = 0;

  // Writes all of `bytes` at the current position. After an error, some of them may have been written.
  virtual FileError Write(std::span<const uint8_t> bytes) = 0;

  // Positions count from the start. Writing beyond the end leaves zeros in the gap.
  virtual FileError Seek(uint64_t position) = 0;
  virtual FileError Tell(uint64_t& position) = 0;
  virtual FileError GetSize(uint64_t& size) = 0;

  // Returns once everything written would survive a power cut.
  virtual FileError FlushToDisk() = 0;

  // For a caller that wants to hear of a late write error. The file is closed whatever the result.
  virtual FileError Close() = 0;
};

// Safe on any thread.
class Files {
 public:
  static Files& System();
  virtual ~Files() = default;

  // Opens at position 0, and sets `file` only on success. A folder gives AccessDenied.
  virtual FileError Open(std::u16string_view path, OpenMode mode, std::unique_ptr<File>& file) = 0;

  // Deletes a file, never a folder.
  virtual FileError Remove(std::u16string_view path) = 0;

  // Creates one level; AlreadyExists when the name is taken.
  virtual FileError MakeFolder(std::u16string_view path) = 0;

  // Moves a file; AlreadyExists when `to` is taken.
  virtual FileError Rename(std::u16string_view from, std::u16string_view to) = 0;

  // Moves a file over `to`, on the same disk, in one step: whatever happens, `to` is the old file or the new one.
  // Close both first.
  virtual FileError Replace(std::u16string_view from, std::u16string_view to) = 0;
};

inline Files& GetFiles() { return Current<Files>(); }

}  // namespace platform
