/*
 * Turns slot numbers into open platform files, runs an operation on them and translates the
 * platform's error into the library's code. Open puts a file into a process-wide table, Close
 * takes it out, and the calls between reach it through FileIn, which checks number, presence and
 * mode before the file is touched. The calls with a position seek and then transfer; Read and
 * Write pass them a negative position to skip the seek. Calls that take just a path, other than
 * Open and the search for a temporary name, go to the platform without a slot. The mutex guards
 * the last path and not the slots.
 */
#include "SharedSource/DataIO/ZuFileLib/FileAccessWrapper.h"

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <source_location>
#include <string>
#include <utility>

#include "Common/RecordError.h"

namespace {

using platform::File;
using platform::FileError;
using platform::GetFiles;
using platform::OpenMode;

// A null file marks the slot as free. The mode outlives the file on closing, so it means something
// only while the file is there.
struct Slot {
  std::unique_ptr<File> file;
  OpenMode mode = OpenMode::Read;
};

struct FileTable {
  std::array<Slot, kFileSlotCount> slots;

  // The system log reads the path on whichever thread a check fails.
  std::mutex last_path_mutex;
  PathBuffer last_path{};
};

// Never destroyed, so that a static object can still close its file at unload.
FileTable& Table() { return platform::Immortal<FileTable>(); }

bool IsValidSlot(FileSlot slot) { return slot >= 0 && slot < kFileSlotCount; }

enum class Use { Any, Reading, Writing };

// Refuses reading in Write mode and writing in Read mode. Use::Any passes in whatever mode, which
// suits seeking and measuring.
bool Allows(OpenMode mode, Use use) {
  return !(use == Use::Reading && mode == OpenMode::Write) && !(use == Use::Writing && mode == OpenMode::Read);
}

// Null, recorded at the caller's line, when the slot holds no file for this use.
File* FileIn(FileSlot slot, Use use, std::source_location where = std::source_location::current()) {
  // Comes before the table is indexed, since kNoFileSlot would index it at -1. `where` is handed
  // on because RecordError would otherwise note this line.
  if (RecordError(!IsValidSlot(slot), where)) return nullptr;
  const Slot& entry = Table().slots[slot];
  return RecordError(!entry.file || !Allows(entry.mode, use), where) ? nullptr : entry.file.get();
}

FileError SeekUnlessCurrent(File& file, int32_t position) {
  return position < 0 ? FileError::None : file.Seek(static_cast<uint64_t>(position));
}

// Both queries fill a 64-bit value, so one body serves Tell and GetSize. With no file the result
// stays untouched; after that check every failure leaves it 0.
teERROR_CODE Measure(File* file, FileError (File::*query)(uint64_t&), uint32_t& result) {
  if (!file) return teERROR_CODE::Internal;
  result = 0;
  uint64_t value = 0;
  if (const FileError error = (file->*query)(value); error != FileError::None) {
    return FileAccessWrapper_ErrnoToError(error);
  }
  // 4,294,967,295 still fits; 4,294,967,296 would wrap to 0 and look like an empty file.
  if (!std::in_range<uint32_t>(value)) return teERROR_CODE::FileFailed;
  result = static_cast<uint32_t>(value);
  return teERROR_CODE::None;
}

void KeepAsLastPath(std::u16string_view path) {
  const std::lock_guard lock(Table().last_path_mutex);
  StringUtility_CopyN(Table().last_path, path);
}

}  // namespace

teERROR_CODE FileAccessWrapper_Open(std::u16string_view path, OpenMode mode, FileSlot& slot) {
  slot = kNoFileSlot;
  if (path.size() > kMaxPathLength) return teERROR_CODE::PathTooLong;
  // Noted before the slot search and the open, so that a failed attempt shows up too. A path
  // refused for its length leaves the earlier one in place.
  KeepAsLastPath(path);
  auto& slots = Table().slots;
  // Numbers are reused: with 0 and 2 taken the next file gets 1. A number kept after its slot was
  // closed may therefore reach a different file.
  const auto vacant = std::ranges::find_if(slots, [](const Slot& entry) { return !entry.file; });
  if (vacant == slots.end()) return teERROR_CODE::NoFreeFileSlot;
  if (const FileError error = GetFiles().Open(path, mode, vacant->file); error != FileError::None) {
    return FileAccessWrapper_ErrnoToError(error);
  }
  vacant->mode = mode;
  slot = static_cast<FileSlot>(vacant - slots.begin());
  return teERROR_CODE::None;
}

teERROR_CODE FileAccessWrapper_Close(FileSlot slot) {
  // FileIn is not used here, because it would record a free slot as misuse.
  if (RecordError(!IsValidSlot(slot))) return teERROR_CODE::Internal;
  // Moving the pointer out empties the table entry before the close is tried. The local destroys
  // the File on return, after its result has been taken.
  const std::unique_ptr<File> file = std::move(Table().slots[slot].file);
  return file ? FileAccessWrapper_ErrnoToError(file->Close()) : teERROR_CODE::None;
}

teERROR_CODE FileAccessWrapper_Read(FileSlot slot, uint32_t& count, std::span<uint8_t> buffer) {
  return FileAccessWrapper_ReadAt(slot, count, buffer, kCurrentFilePosition);
}

teERROR_CODE FileAccessWrapper_ReadAt(FileSlot slot, uint32_t& count, std::span<uint8_t> buffer, int32_t position) {
  File* const file = FileIn(slot, Use::Reading);
  if (!file || RecordError(buffer.empty())) return teERROR_CODE::Internal;
  size_t bytes_read = 0;
  // If the seek fails, the read is skipped, as it would deliver bytes from the wrong place;
  // `count` is then 0.
  FileError error = SeekUnlessCurrent(*file, position);
  if (error == FileError::None) error = file->Read(buffer, bytes_read);
  // Set after a failed read as well, to whatever number of bytes the platform reported.
  count = static_cast<uint32_t>(bytes_read);
  return FileAccessWrapper_ErrnoToError(error);
}

teERROR_CODE FileAccessWrapper_Write(FileSlot slot, uint32_t& count, std::span<const uint8_t> bytes) {
  return FileAccessWrapper_WriteAt(slot, count, bytes, kCurrentFilePosition);
}

teERROR_CODE FileAccessWrapper_WriteAt(FileSlot slot, uint32_t& count, std::span<const uint8_t> bytes,
                                       int32_t position) {
  File* const file = FileIn(slot, Use::Writing);
  if (!file || RecordError(bytes.empty())) return teERROR_CODE::Internal;
  FileError error = SeekUnlessCurrent(*file, position);
  if (error == FileError::None) error = file->Write(bytes);
  // The platform's Write reports no number of bytes, so the count is the full length or 0.
  count = error == FileError::None ? static_cast<uint32_t>(bytes.size()) : 0;
  return FileAccessWrapper_ErrnoToError(error);
}

teERROR_CODE FileAccessWrapper_FlushToDisk(FileSlot slot) {
  File* const file = FileIn(slot, Use::Writing);
  return file ? FileAccessWrapper_ErrnoToError(file->FlushToDisk()) : teERROR_CODE::Internal;
}

teERROR_CODE FileAccessWrapper_Seek(FileSlot slot, int32_t position) {
  File* const file = FileIn(slot, Use::Any);
  // A negative position means "stay" for ReadAt and WriteAt, but a seek that stays would do
  // nothing, so here it counts as misuse.
  if (!file || RecordError(position < 0)) return teERROR_CODE::Internal;
  return FileAccessWrapper_ErrnoToError(file->Seek(static_cast<uint64_t>(position)));
}

// Works on the 64-bit size, so it also reaches the end of a file whose size GetSize cannot return.
teERROR_CODE FileAccessWrapper_SeekEnd(FileSlot slot) {
  File* const file = FileIn(slot, Use::Any);
  if (!file) return teERROR_CODE::Internal;
  uint64_t size = 0;
  FileError error = file->GetSize(size);
  if (error == FileError::None) error = file->Seek(size);
  return FileAccessWrapper_ErrnoToError(error);
}

teERROR_CODE FileAccessWrapper_Tell(FileSlot slot, uint32_t& position) {
  // FileIn is called here rather than inside Measure, so that a bad slot is recorded under this
  // function.
  return Measure(FileIn(slot, Use::Any), &File::Tell, position);
}

teERROR_CODE FileAccessWrapper_GetSize(FileSlot slot, uint32_t& size) {
  return Measure(FileIn(slot, Use::Any), &File::GetSize, size);
}

teERROR_CODE FileAccessWrapper_Remove(std::u16string_view path) {
  if (path.size() > kMaxPathLength) return teERROR_CODE::PathTooLong;
  return FileAccessWrapper_ErrnoToError(GetFiles().Remove(path));
}

teERROR_CODE FileAccessWrapper_MakeDirectory(std::u16string_view path) {
  if (path.size() > kMaxPathLength) return teERROR_CODE::PathTooLong;
  return FileAccessWrapper_ErrnoToError(GetFiles().MakeFolder(path));
}

void FileAccessWrapper_MakeDirectoryOf(std::u16string_view file_path) {
  // For a/b/c.bin this creates a/b, and a must exist already. Without a separator, or with its
  // last one at the very start, there is no folder to create.
  const size_t end = file_path.find_last_of(u"\\/");
  if (end != 0 && end != file_path.npos) FileAccessWrapper_MakeDirectory(file_path.substr(0, end));
}

teERROR_CODE FileAccessWrapper_ChooseTemporaryPath(std::u16string_view target, PathBuffer& temporary) {
  // Searching for the dot and the separators together keeps a dot in a folder name from counting:
  // in dir.v2/file the last match is the slash, so the name has no extension.
  const size_t last = target.find_last_of(u".\\/");
  const bool has_extension = last != target.npos && target[last] == u'.';
  std::u16string path = std::u16string(has_extension ? target.substr(0, last) : target) + u"_$$$";
  if (std::max(target.size(), path.size()) > kMaxPathLength) return teERROR_CODE::PathTooLong;
  // Ten rounds test the endings $ and 0 to 8, as each round prepares the name for the next. After
  // the tenth the path ends in 9 and leaves the loop untested.
  for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
    ScopedFileSlot probe;
    // The test for a free name is an attempt to open it, so it needs a free slot and replaces the
    // last path. Any error but FileNotFound ends the search and goes to the caller.
    teERROR_CODE code = probe.Open(path, OpenMode::Read);
    if (code == teERROR_CODE::FileNotFound) break;
    if (Succeeded(code)) code = probe.Close();
    if (Failed(code)) return code;
    path.back() = digit;
  }
  StringUtility_CopyN(temporary, path);
  return teERROR_CODE::None;
}

teERROR_CODE FileAccessWrapper_Rename(std::u16string_view from, std::u16string_view to) {
  return FileAccessWrapper_ErrnoToError(GetFiles().Rename(from, to));
}

teERROR_CODE FileAccessWrapper_Replace(std::u16string_view from, std::u16string_view to) {
  return FileAccessWrapper_ErrnoToError(GetFiles().Replace(from, to));
}

// NameTooLong shares its code with this library's own length check. Other leaves the switch and
// becomes FileFailed, as would a value without a case.
teERROR_CODE FileAccessWrapper_ErrnoToError(FileError error) {
  switch (error) {
    case FileError::None: return teERROR_CODE::None;
    case FileError::NotPermitted: return teERROR_CODE::FileNotPermitted;
    case FileError::NotFound: return teERROR_CODE::FileNotFound;
    case FileError::OutOfMemory: return teERROR_CODE::FileOutOfMemory;
    case FileError::AccessDenied: return teERROR_CODE::FileAccessDenied;
    case FileError::Busy: return teERROR_CODE::FileBusy;
    case FileError::AlreadyExists: return teERROR_CODE::FileExists;
    case FileError::NotAFolder: return teERROR_CODE::FileNotAFolder;
    case FileError::DiskFull: return teERROR_CODE::DiskFull;
    case FileError::ReadOnlyDisk: return teERROR_CODE::DiskReadOnly;
    case FileError::NameTooLong: return teERROR_CODE::PathTooLong;
    case FileError::Other: break;
  }
  return teERROR_CODE::FileFailed;
}

PathBuffer FileAccessWrapper_GetLastPath() {
  const std::lock_guard lock(Table().last_path_mutex);
  // The returned copy is made before the lock is released, so no other thread can change the path
  // halfway through.
  return Table().last_path;
}

teERROR_CODE ScopedFileSlot::Open(std::u16string_view path, OpenMode mode) {
  // An error from closing the earlier file is dropped here; call Close first to see it. If the new
  // open fails, slot_ becomes kNoFileSlot and the destructor has nothing to close.
  Close();
  return FileAccessWrapper_Open(path, mode, slot_);
}

teERROR_CODE ScopedFileSlot::Close() {
  // The number is forgotten before the close, so a second Close, or the destructor, cannot close a
  // file that has since been given the same slot.
  return slot_ == kNoFileSlot ? teERROR_CODE::None : FileAccessWrapper_Close(std::exchange(slot_, kNoFileSlot));
}
