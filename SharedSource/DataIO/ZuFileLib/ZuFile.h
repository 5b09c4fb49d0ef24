// Setting files as a whole. Each starts with three chunks (its kind and versions, the sensor's model record, and the
// offsets of its parts), which the parts of ZuParts.h follow.
//
// A file is written under a temporary name beside its target, and replaces the target in one step only when it is
// closed without any failure. Each kind has one context, which serves one file at a time. After a failure a context
// answers WrongState until it is opened again. For the GUI thread only.

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "Common/Records/Version.h"
#include "Common/StringUtility.h"
#include "SharedSource/DataIO/ZuFileLib/FileKinds.h"
#include "SharedSource/DataIO/ZuFileLib/ZuCommon.h"

enum class FileSource : uint8_t { Sensor = 3, Simulator = 4 };

// The data of a file's first chunk.
struct tsFILE_INFO {
  FileSource source;
  uint8_t reserved0[3];
  uint32_t file_size;
  tsSETTING_VERSION library_version;  // The writer's.

  // Those of the sensor that the file was written for.
  tsSETTING_VERSION comm_version;
  tsSETTING_VERSION setting_version;
  tsSETTING_VERSION image_version;
  uint8_t reserved1[12];

  std::array<char, MAX_VERSION_STR_LENGTH> application_revision;
  uint8_t reserved2[4];
  tsSETTING_VERSION reader_version_needed;
  uint8_t reserved3[12];
  tsSETTING_VERSION sensor_version_needed;  // The lowest setting version that can take the content.
};
static_assert(sizeof(tsFILE_INFO) == 116);

enum class FileUse : uint8_t { Closed, Reading, Writing };

// All zero is a context without a file.
struct tsSETTING_FILE_CONTEXT {
  FileUse use;
  bool failed;
  FileSlot slot;  // Means nothing while the file is closed.
  PathBuffer target_path;
  PathBuffer temporary_path;
  ChunkTag kind_tag;

  tsFILE_INFO info;
  tsVISIONSENSOR_VERSION model;
  std::array<uint32_t, ZuaPart::Count> part_offsets;  // 0 for an absent part.
  uint32_t offset_table_position;                     // Of a file being written.
  std::array<ChunkHeader, ZuaPart::Count> parts;      // Zero for a part that has not been opened.

  // The header of the picture log last verified in this file, or zeros. This alone outlives a close, because summing
  // up to 72 MB again for every image fetched would stall the window.
  std::array<uint8_t, kArrayHeaderSize> verified_picture_log;
};

extern tsSETTING_FILE_CONTEXT ZuFile_ZuaContext;
extern tsSETTING_FILE_CONTEXT ZuFile_ZutContext;
extern tsSETTING_FILE_CONTEXT ZuFile_ZupContext;
extern tsSETTING_FILE_CONTEXT ZuFile_ZumContext;

// The bytes before the first part of a file of this kind.
uint32_t ZuFile_GetFixedHeadSize(ChunkTag kind_tag);

// Whether this library reads a file that needs this reader version.
bool ZuCommon_IsVersionSupported(const tsSETTING_VERSION& needed);

// Closes or abandons the context's file, and forgets everything.
void ZuFile_Reset(tsSETTING_FILE_CONTEXT& context);

// Each open first closes or abandons the context's file, and leaves none open when it fails.
//
// Creates the temporary file and writes its head; the library's versions and the size are filled in here. A path that
// does not fit is never cut: the last file error is then PathTooLong.
ZuResult ZuFile_OpenForWrite(tsSETTING_FILE_CONTEXT& context, ChunkTag kind_tag, std::u16string_view path,
                             const tsFILE_INFO& info, const tsVISIONSENSOR_VERSION& model);

// Reads the head anew, and checks the file's kind, version and size. A path that does not fit is cut.
ZuResult ZuFile_OpenForRead(tsSETTING_FILE_CONTEXT& context, ChunkTag kind_tag, std::u16string_view path);

// Whether the context has a file open for this use, and nothing has failed. A wrong use is recorded.
bool ZuFile_IsReady(const tsSETTING_FILE_CONTEXT& context, FileUse use);

// Returns `result`, and marks the context as failed if it is a failure.
ZuResult ZuFile_Track(tsSETTING_FILE_CONTEXT& context, ZuResult result);

// Enters a part that has been written into the offset table. Only then does the file have it.
ZuResult ZuFile_RecordPartOffset(tsSETTING_FILE_CONTEXT& context, size_t part);

// Checks the part against its sum, so that it can be read. Nothing when the file has no such part.
ZuResult ZuFile_OpenPart(tsSETTING_FILE_CONTEXT& context, size_t part);

// Judges a finished file under its temporary name. It may open that file in the same context.
using FinishedFileCheck = std::function<bool(std::u16string_view temporary_path)>;

// Closes the file, if there is one. A written file is flushed to disk, shown to `check` if that is given, and then
// replaces its target. Should any of that fail (ReadBackDiffers for the check), the old target stays and the temporary
// file is removed. A file that had failed before is only removed, which gives Done.
ZuResult ZuFile_Close(tsSETTING_FILE_CONTEXT& context, const FinishedFileCheck& check = {});

// Removes the file being written, if there is one.
ZuResult ZuFile_Abort(tsSETTING_FILE_CONTEXT& context);
