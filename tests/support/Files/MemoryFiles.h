// A disk in memory on which every path names the same file. It can misread a byte, as a failing medium does.

#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Platform/Files.h"

// Replaces the platform's files while it exists.
class MemoryFiles final : public platform::Files {
 public:
  using Error = platform::FileError;

  // The next `times` reads that cover this position get a wrong byte there.
  void Misread(size_t position, int times) {
    // One position is kept at a time, so a second call replaces the first.
    weak_byte_ = position;
    misreads_left_ = times;
  }

  Error Open(std::u16string_view, platform::OpenMode mode, std::unique_ptr<platform::File>& file) override {
    // Read and Update keep the content; the other modes start from nothing, also for files that
    // are already open.
    if (mode != platform::OpenMode::Read && mode != platform::OpenMode::Update) content.clear();
    // Each opened file has its own position but refers to this one disk, which has to outlive it.
    file = std::make_unique<OpenFile>(*this);
    return Error::None;
  }
  Error Remove(std::u16string_view) override { return Error::NotPermitted; }
  Error MakeFolder(std::u16string_view) override { return Error::NotPermitted; }
  Error Rename(std::u16string_view, std::u16string_view) override { return Error::NotPermitted; }
  Error Replace(std::u16string_view, std::u16string_view) override { return Error::NotPermitted; }

  std::vector<uint8_t> content;

 private:
  class OpenFile final : public platform::File {
   public:
    explicit OpenFile(MemoryFiles& disk) : disk_(disk) {}

    Error Read(std::span<uint8_t> buffer, size_t& count) override {
      // The clamp keeps subspan within bounds after a seek past the end; such a read gives 0 bytes
      // and no error. With 10 bytes, position 8 and a buffer of 5, the count is 2.
      const std::span rest = std::span(disk_.content).subspan(std::min(position_, disk_.content.size()));
      count = std::min(buffer.size(), rest.size());
      std::copy_n(rest.begin(), count, buffer.begin());
      // The subtraction is unsigned, so a weak byte before the position wraps to a huge number and
      // fails the test. Weak byte 10 at position 8 is buffer[2]. The content itself stays right,
      // so a later read can succeed.
      if (disk_.misreads_left_ > 0 && disk_.weak_byte_ - position_ < count) {
        buffer[disk_.weak_byte_ - position_] ^= 1;
        --disk_.misreads_left_;
      }
      position_ += count;
      return Error::None;
    }
    Error Write(std::span<const uint8_t> bytes) override {
      // Grows but does not shrink. Writing 2 bytes at position 6 of a 4-byte content makes it 8
      // long, with zeros in bytes 4 and 5.
      disk_.content.resize(std::max(disk_.content.size(), position_ + bytes.size()));
      std::ranges::copy(bytes, disk_.content.begin() + position_);
      position_ += bytes.size();
      return Error::None;
    }
    Error Seek(uint64_t position) override {
      position_ = static_cast<size_t>(position);
      return Error::None;
    }
    Error Tell(uint64_t& position) override {
      position = position_;
      return Error::None;
    }
    Error GetSize(uint64_t& size) override {
      size = disk_.content.size();
      return Error::None;
    }
    Error FlushToDisk() override { return Error::None; }
    Error Close() override { return Error::None; }

   private:
    MemoryFiles& disk_;
    size_t position_ = 0;
  };

  size_t weak_byte_ = 0;
  int misreads_left_ = 0;
  platform::ScopedOverride<platform::Files> override_{*this};
};
