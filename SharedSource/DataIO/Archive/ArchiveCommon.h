// What the kinds of file behind CommDataFileLib.h share.

#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/ZuFileLib/FileReading.h"

// Whatever is read lands here first, so that a read that fails halfway leaves its destination as it was.
extern TransferBuffer CommDataFileLib_TransferBuffer;

namespace archive {

// A kind of file, with the codes for its failures that have no better one.
struct File {
  // Starts a file for the connected sensor that needs the version which the data model needs.
  teERROR_CODE Create(std::u16string_view path) const;

  // Completes the file being written. One that was abandoned earlier is a failure.
  teERROR_CODE Commit(const FileVerifier& verify) const;
  teERROR_CODE Abort() const;

  // Reads the head and the model's name, and nothing more.
  teERROR_CODE OpenUnchecked(std::u16string_view path, std::span<char16_t> model_name) const;

  // The same, and holds the file against the connected sensor.
  teERROR_CODE Open(std::u16string_view path, std::span<char16_t> model_name) const;

  // Ends reading. This never completes a file being written.
  teERROR_CODE Close() const;

  // Each passes success on, and otherwise closes or abandons the file and gives the failure's code. For Required, a
  // read that found nothing is a failure too.
  teERROR_CODE Check(teERROR_CODE code) const;
  teERROR_CODE Written(ZuResult result) const;
  teERROR_CODE Required(ZuResult result) const;

  tsSETTING_FILE_CONTEXT& context;
  ChunkTag kind_tag;
  teERROR_CODE read_error;
  teERROR_CODE write_error = teERROR_CODE::FileNotWritten;
};

inline constexpr File kBackup = {ZuFile_ZuaContext, kZuaTag, teERROR_CODE::ArchiveNotWritten,
                                 teERROR_CODE::ArchiveNotWritten};

// The stored size of a tool's images in a tuning or program file, where every unknown CameraKind counts as colour, and
// of the block beside each.
size_t RegisteredImageSize(uint8_t camera_kind);
uint32_t ToolBlockSize(uint8_t vsa_type);

// The start of the transfer buffer, and the copying of it into a record.
std::span<uint8_t> Transfer(size_t size);
void TakeTransfer(std::span<uint8_t> destination);

// The size that the sensor last gave for `count` records of this kind, but at most `limit`.
size_t DescribedSize(teCOMM_DATA_ID id, size_t limit, size_t count = 1);

}  // namespace archive
