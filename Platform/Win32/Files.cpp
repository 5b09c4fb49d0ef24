/*
 * Implements file access on Win32 handles and turns Windows error codes into FileError. Win32Files
 * works on paths: it refuses those that hold a zero, widens the rest and calls Windows. Open hands
 * out a Win32File, which owns its handle until Close or destruction. Failures go through
 * LastError, which has to run before another Windows call can replace the thread's error code.
 */
#include "Platform/Files.h"

#include <utility>

#include "Platform/Win32/Api.h"

namespace platform {
namespace {

// Grouped as the C runtime groups them, since those are the errors that the front end has texts for.
FileError LastError() {
  switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_BAD_PATHNAME: return FileError::NotFound;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
    case ERROR_NOT_ENOUGH_QUOTA: return FileError::OutOfMemory;
    case ERROR_ACCESS_DENIED:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_NOT_READY:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_DRIVE_LOCKED:
    case ERROR_CANNOT_MAKE: return FileError::AccessDenied;
    case ERROR_BUSY: return FileError::Busy;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return FileError::AlreadyExists;
    case ERROR_DIRECTORY: return FileError::NotAFolder;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return FileError::DiskFull;
    case ERROR_FILENAME_EXCED_RANGE: return FileError::NameTooLong;
    default: return FileError::Other;
  }
}

// The Windows call is made as the argument, so its error code is read directly after it. Strings
// from ToWide in the same expression are freed only after Check has returned.
FileError Check(BOOL succeeded) { return succeeded ? FileError::None : LastError(); }

// Windows would stop reading at a zero, and so act on another file.
bool HoldsZero(std::u16string_view path) { return path.find(u'\0') != path.npos; }

struct OpenFlags {
  DWORD access;
  DWORD disposition;
};

OpenFlags FlagsFor(OpenMode mode) {
  switch (mode) {
    // Leaves the switch for the return at the end, which also serves a value outside the
    // enumeration.
    case OpenMode::Read: break;
    case OpenMode::Update: return {GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING};
    // CREATE_ALWAYS empties a file that exists, whereas CREATE_NEW below fails on one with
    // AlreadyExists.
    case OpenMode::Write: return {GENERIC_WRITE, CREATE_ALWAYS};
    case OpenMode::WriteAndRead: return {GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS};
    case OpenMode::CreateNew: return {GENERIC_READ | GENERIC_WRITE, CREATE_NEW};
  }
  return {GENERIC_READ, OPEN_EXISTING};
}

class Win32File final : public File {
 public:
  explicit Win32File(HANDLE handle) : handle_(handle) {}
  Win32File(const Win32File&) = delete;
  Win32File& operator=(const Win32File&) = delete;
  // The result of closing is dropped here, so a caller who needs it has to call Close first.
  ~Win32File() override { static_cast<void>(Close()); }

  FileError Read(std::span<uint8_t> buffer, size_t& count) override {
    DWORD moved = 0;
    const FileError error = Check(ReadFile(handle_, buffer.data(), buffer.size(), &moved, nullptr));
    // Set after a failure too. At the end of the file ReadFile succeeds with nothing moved, so the
    // caller sees None and a count of 0.
    count = moved;
    return error;
  }

  FileError Write(std::span<const uint8_t> bytes) override {
    DWORD moved = 0;
    if (!WriteFile(handle_, bytes.data(), bytes.size(), &moved, nullptr)) return LastError();
    // A write that succeeds but falls short counts as a full disk. If 60 of 100 bytes were taken,
    // those 60 stay in the file and the position has moved past them.
    return moved == bytes.size() ? FileError::None : FileError::DiskFull;
  }

  FileError Seek(uint64_t position) override {
    // A position beyond the signed 64-bit range turns negative, which Windows refuses.
    return Check(SetFilePointerEx(handle_, {.QuadPart = static_cast<LONGLONG>(position)}, nullptr, FILE_BEGIN));
  }

  FileError Tell(uint64_t& position) override {
    LARGE_INTEGER offset;
    // A move by zero from the current position changes nothing and reports where the file stands.
    if (!SetFilePointerEx(handle_, {.QuadPart = 0}, &offset, FILE_CURRENT)) return LastError();
    position = static_cast<uint64_t>(offset.QuadPart);
    return FileError::None;
  }

  FileError GetSize(uint64_t& size) override {
    LARGE_INTEGER length;
    if (!GetFileSizeEx(handle_, &length)) return LastError();
    size = static_cast<uint64_t>(length.QuadPart);
    return FileError::None;
  }

  FileError FlushToDisk() override { return Check(FlushFileBuffers(handle_)); }

  // The member is null before the handle is closed, so a second Close, or the destructor after a
  // Close, does nothing and returns None. A handle is thus never closed twice, even if closing
  // failed.
  FileError Close() override { return handle_ ? Check(CloseHandle(std::exchange(handle_, nullptr))) : FileError::None; }

 private:
  HANDLE handle_;
};

FileError Move(std::u16string_view from, std::u16string_view to, DWORD flags) {
  if (HoldsZero(from) || HoldsZero(to)) return FileError::Other;
  return Check(MoveFileExW(ToWide(from).c_str(), ToWide(to).c_str(), flags));
}

class Win32Files final : public Files {
 public:
  FileError Open(std::u16string_view path, OpenMode mode, std::unique_ptr<File>& file) override {
    if (HoldsZero(path)) return FileError::Other;
    const std::wstring name = ToWide(path);
    const OpenFlags flags = FlagsFor(mode);
    // Others may read and write the file meanwhile, but without FILE_SHARE_DELETE they cannot
    // delete or rename it while it is open here.
    const HANDLE handle = CreateFileW(name.c_str(), flags.access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      flags.disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return LastError();
    // The caller's pointer is replaced only on success; after an error it still holds what it
    // held.
    file = std::make_unique<Win32File>(handle);
    return FileError::None;
  }

  FileError Remove(std::u16string_view path) override {
    return HoldsZero(path) ? FileError::Other : Check(DeleteFileW(ToWide(path).c_str()));
  }

  FileError MakeFolder(std::u16string_view path) override {
    return HoldsZero(path) ? FileError::Other : Check(CreateDirectoryW(ToWide(path).c_str(), nullptr));
  }

  FileError Rename(std::u16string_view from, std::u16string_view to) override {
    // Without MOVEFILE_REPLACE_EXISTING an existing target makes this fail. A file may go to
    // another volume, which Windows does by copying and deleting.
    return Move(from, to, MOVEFILE_COPY_ALLOWED);
  }

  FileError Replace(std::u16string_view from, std::u16string_view to) override {
    // Copying is not allowed, so a target on another volume is an error. Writing through means
    // that the call returns only once the move has reached the disk.
    return Move(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  }
};

}  // namespace

Files& Files::System() { return Immortal<Win32Files>(); }

}  // namespace platform
