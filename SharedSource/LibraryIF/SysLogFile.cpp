/*
 * Keeps the log's records in a file of fixed size, a small header followed by the slots. LoadFile
 * reads them at start and hands them to the ring together with the slot that is overwritten next;
 * after that each AppendToFile opens the file anew, writes one slot and moves the header on. A
 * file of the wrong size counts as having no header, which loading answers with an empty file and
 * appending with doing nothing.
 */
#include "SharedSource/LibraryIF/SysLogFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Common/Bytes.h"
#include "Platform/Files.h"
#include "SharedSource/LibraryIF/StoreDataLibIF.h"

namespace sys_log {
namespace {

using platform::File;
using platform::FileError;
using platform::OpenMode;

struct Header {
  // A file of nothing but zeros passes, with slot 0 as the next one, so an empty log needs no
  // special header.
  bool IsValid() const { return next_slot < kSysLogSlotCount; }

  uint8_t next_slot;
  uint8_t reserved[15];
};

constexpr size_t kFileSize = sizeof(Header) + sizeof(SysLogRecords);
// That is 16 bytes of header and ten records of 16,348 bytes each.
static_assert(kFileSize == 163'496);

std::optional<std::u16string> LogPath() {
  const auto folder = StoreDataLibIF_GetAppDataFolder();
  if (!folder) return std::nullopt;
  return *folder + u"\\SysLog.dat";
}

std::unique_ptr<File> Open(std::u16string_view path, OpenMode mode) {
  std::unique_ptr<File> file;
  if (platform::GetFiles().Open(path, mode, file) != FileError::None) return nullptr;
  return file;
}

bool ReadNext(File& file, std::span<uint8_t> buffer) {
  size_t count = 0;
  // A short read is a failure too, since it leaves the end of the buffer unfilled.
  return file.Read(buffer, count) == FileError::None && count == buffer.size();
}

bool WriteAt(File& file, uint64_t position, std::span<const uint8_t> bytes) {
  return file.Seek(position) == FileError::None && file.Write(bytes) == FileError::None;
}

// The header of a file just opened, or nothing when the file has the wrong size or cannot be read.
std::optional<Header> ReadHeader(File& file) {
  uint64_t size = 0;
  if (file.GetSize(size) != FileError::None || size != kFileSize) return std::nullopt;
  Header header;
  if (!ReadNext(file, WritableBytesOf(header))) return std::nullopt;
  return header;
}

void WriteEmptyLog(File& file) { WriteAt(file, 0, std::vector<uint8_t>(kFileSize)); }

// Gives the slot that is overwritten next, or nothing when the file is missing or fails the check.
std::optional<uint8_t> ReadRecords(std::u16string_view path, SysLogRecords& records) {
  const auto file = Open(path, OpenMode::Update);
  const auto header = file ? ReadHeader(*file) : std::nullopt;
  if (!header || !header->IsValid()) return std::nullopt;
  for (tsSYSLOG_RECORD& record : records) {
    // A record that was cut off may hold part of its bytes, so it is blanked. Those before it are
    // kept, and those after it stay as LoadFile created them.
    if (!ReadNext(*file, WritableBytesOf(record))) {
      Clear(record);
      break;
    }
  }
  return header->next_slot;
}

void ReplaceWithEmptyLog(std::u16string_view path) {
  const FileError error = platform::GetFiles().Remove(path);
  // A file that was not there is as good as removed. After any other error the old file stays, and
  // no new one is tried.
  if (error != FileError::None && error != FileError::NotFound) return;
  if (const auto file = Open(path, OpenMode::CreateNew)) WriteEmptyLog(*file);
}

}  // namespace

void LoadFile(SysLogRing& ring) {
  const auto records = std::make_unique<SysLogRecords>();
  std::optional<uint8_t> next_slot;
  if (const auto path = LogPath()) {
    next_slot = ReadRecords(*path, *records);
    if (!next_slot) ReplaceWithEmptyLog(*path);
  }
  ring.Assign(*records, next_slot.value_or(0));
}

void AppendToFile(const tsSYSLOG_RECORD& record) {
  const auto path = LogPath();
  const auto file = path ? Open(*path, OpenMode::Update) : nullptr;
  auto header = file ? ReadHeader(*file) : std::nullopt;
  if (!header) return;
  if (!header->IsValid()) {
    WriteEmptyLog(*file);
    return;
  }
  // The header goes last, so that a half-written record is the next to be overwritten and never counts as the newest.
  if (!WriteAt(*file, sizeof(Header) + header->next_slot * sizeof(record), BytesOf(record))) return;
  // The last slot is followed by the first: (9 + 1) % 10 gives 0.
  header->next_slot = static_cast<uint8_t>((header->next_slot + 1) % kSysLogSlotCount);
  WriteAt(*file, 0, BytesOf(*header));
}

}  // namespace sys_log
