#include "Platform/Files.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "Platform/Posix/Paths.h"

namespace platform {
namespace {

// The user's umask narrows both.
constexpr mode_t kFilePermissions = 0666;
constexpr mode_t kFolderPermissions = 0777;

FileError LastError() {
  switch (errno) {
    case EPERM: return FileError::NotPermitted;
    case ENOENT: return FileError::NotFound;
    case ENOMEM: return FileError::OutOfMemory;
    case EACCES:
    case EISDIR: return FileError::AccessDenied;
    case EBUSY: return FileError::Busy;
    case EEXIST: return FileError::AlreadyExists;
    case ENOTDIR: return FileError::NotAFolder;
    case ENOSPC:
    case EDQUOT: return FileError::DiskFull;
    case EROFS: return FileError::ReadOnlyDisk;
    case ENAMETOOLONG: return FileError::NameTooLong;
    default: return FileError::Other;
  }
}

FileError Check(int64_t result) { return result < 0 ? LastError() : FileError::None; }

int OpenFlags(OpenMode mode) {
  switch (mode) {
    case OpenMode::Read: break;
    case OpenMode::Update: return O_RDWR;
    case OpenMode::Write: return O_WRONLY | O_CREAT | O_TRUNC;
    case OpenMode::WriteAndRead: return O_RDWR | O_CREAT | O_TRUNC;
    case OpenMode::CreateNew: return O_RDWR | O_CREAT | O_EXCL;
  }
  return O_RDONLY;
}

class PosixFile final : public File {
 public:
  explicit PosixFile(int descriptor) : descriptor_(descriptor) {}
  PosixFile(const PosixFile&) = delete;
  PosixFile& operator=(const PosixFile&) = delete;
  ~PosixFile() override { static_cast<void>(Close()); }

  FileError Read(std::span<uint8_t> buffer, size_t& count) override {
    for (count = 0; count < buffer.size();) {
      const ssize_t moved = TEMP_FAILURE_RETRY(read(descriptor_, &buffer[count], buffer.size() - count));
      if (moved <= 0) return Check(moved);
      count += static_cast<size_t>(moved);
    }
    return FileError::None;
  }

  FileError Write(std::span<const uint8_t> bytes) override {
    while (!bytes.empty()) {
      const ssize_t moved = TEMP_FAILURE_RETRY(write(descriptor_, bytes.data(), bytes.size()));
      if (moved <= 0) return moved < 0 ? LastError() : FileError::Other;
      bytes = bytes.subspan(static_cast<size_t>(moved));
    }
    return FileError::None;
  }

  FileError Seek(uint64_t position) override {
    return Check(lseek(descriptor_, static_cast<off_t>(position), SEEK_SET));
  }

  FileError Tell(uint64_t& position) override {
    const off_t offset = lseek(descriptor_, 0, SEEK_CUR);
    if (offset < 0) return LastError();
    position = static_cast<uint64_t>(offset);
    return FileError::None;
  }

  FileError GetSize(uint64_t& size) override {
    struct stat status;
    if (fstat(descriptor_, &status) < 0) return LastError();
    size = static_cast<uint64_t>(status.st_size);
    return FileError::None;
  }

  FileError FlushToDisk() override { return Check(fsync(descriptor_)); }

  FileError Close() override {
    return descriptor_ == kClosed ? FileError::None : Check(close(std::exchange(descriptor_, kClosed)));
  }

  bool IsFolder() const {
    struct stat status;
    return fstat(descriptor_, &status) == 0 && S_ISDIR(status.st_mode);
  }

 private:
  static constexpr int kClosed = -1;

  int descriptor_;
};

// A new name outlasts a power cut only once its folder is flushed. The rename has happened by then, so a folder that
// cannot be flushed is no failure.
void FlushFolderOf(const std::string& path) {
  const auto folder = std::filesystem::path(path).parent_path() / ".";
  const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor >= 0) static_cast<void>(PosixFile(descriptor).FlushToDisk());
}

class PosixFiles final : public Files {
 public:
  FileError Open(std::u16string_view path, OpenMode mode, std::unique_ptr<File>& file) override {
    const auto name = ToSystemPath(path);
    if (!name) return FileError::Other;
    const int descriptor = TEMP_FAILURE_RETRY(open(name->c_str(), OpenFlags(mode) | O_CLOEXEC, kFilePermissions));
    if (descriptor < 0) return LastError();
    auto opened = std::make_unique<PosixFile>(descriptor);
    if (opened->IsFolder()) return FileError::AccessDenied;
    file = std::move(opened);
    return FileError::None;
  }

  FileError Remove(std::u16string_view path) override {
    const auto name = ToSystemPath(path);
    return name ? Check(unlink(name->c_str())) : FileError::Other;
  }

  FileError MakeFolder(std::u16string_view path) override {
    const auto name = ToSystemPath(path);
    return name ? Check(mkdir(name->c_str(), kFolderPermissions)) : FileError::Other;
  }

  FileError Rename(std::u16string_view from, std::u16string_view to) override {
    const auto source = ToSystemPath(from);
    const auto target = ToSystemPath(to);
    if (!source || !target) return FileError::Other;
    if (renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target->c_str(), RENAME_NOREPLACE) == 0) return FileError::None;
    if (errno != EINVAL && errno != ENOSYS) return LastError();
    // Some file systems, network ones above all, cannot refuse a taken name themselves.
    if (access(target->c_str(), F_OK) == 0) return FileError::AlreadyExists;
    return Check(rename(source->c_str(), target->c_str()));
  }

  FileError Replace(std::u16string_view from, std::u16string_view to) override {
    const auto source = ToSystemPath(from);
    const auto target = ToSystemPath(to);
    if (!source || !target) return FileError::Other;
    if (rename(source->c_str(), target->c_str()) < 0) return LastError();
    FlushFolderOf(*target);
    return FileError::None;
  }
};

}  // namespace

Files& Files::System() { return Immortal<PosixFiles>(); }

}  // namespace platform
