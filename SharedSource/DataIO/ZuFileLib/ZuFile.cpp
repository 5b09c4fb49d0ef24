/*
 * Takes a setting file from open to close within one context. Both ways of opening go through
 * ZuFile_Prepare, which resets the context, and end in CloseIfFailed. ZuFile_Track keeps any
 * failure in the context, and that flag later decides whether ZuFile_Close commits a written file
 * or abandons it. The head is written twice, first with the size and offsets still zero and again
 * at the same places when the file is finished. In reading, the head is walked chunk by chunk up
 * to the offset table, through which ZuFile_OpenPart then finds the parts directly.
 */
#include "SharedSource/DataIO/ZuFileLib/ZuFile.h"

#include <algorithm>
#include <span>
#include <string>
#include <utility>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/ZuFileLib/ZuFileLibVersion.h"

namespace {

using Context = tsSETTING_FILE_CONTEXT;
using platform::OpenMode;

constexpr ChunkTag kModelTag = MakeTag("VSV");
constexpr ChunkTag kOffsetTableTag = MakeTag("BOFS");
// Stored in each file written here. A library whose major or minor version is lower refuses the
// file in ZuCommon_IsVersionSupported.
constexpr tsSETTING_VERSION kReaderVersionNeeded = {.wMajorVersion = 0, .wMinorVersion = 1};

std::span<uint8_t> OffsetTable(Context& context) {
  // The array has room for the parts of the Zua kind, but only the offsets of this kind's parts
  // are stored. Three parts take 12 bytes.
  return WritableBytesOf(context.part_offsets).first(ZuCommon_GetParts(context.kind_tag).size() * sizeof(uint32_t));
}

// Notes a step of tidying up. An earlier failure stays the one that is reported.
ZuResult NoteCleanUp(const Context& context, teERROR_CODE code) {
  if (!context.failed) return ZuCommon_NoteAccess(code);
  return Failed(code) ? ZuResult::FileFailed : ZuResult::Done;
}

ZuResult CloseSlot(Context& context) {
  // Marked as closed before the call, so the slot is not closed a second time, even when closing
  // it fails. Commit can therefore call this again while tidying up.
  if (std::exchange(context.use, FileUse::Closed) == FileUse::Closed) return ZuResult::Done;
  return ZuFile_Track(context, NoteCleanUp(context, FileAccessWrapper_Close(context.slot)));
}

ZuResult OpenSlot(Context& context, const PathBuffer& path, OpenMode mode, FileUse use) {
  const ZuResult result = ZuCommon_NoteAccess(FileAccessWrapper_Open(TextOf(path), mode, context.slot));
  // Set only on success, since the slot means nothing otherwise and CloseSlot must leave it alone.
  if (!Failed(result)) context.use = use;
  return result;
}

// The end of an open: one that failed leaves nothing behind.
ZuResult CloseIfFailed(Context& context, ZuResult result) {
  // The failure has to be noted first, because ZuFile_Close would otherwise commit a half-written
  // file instead of removing it.
  if (Failed(ZuFile_Track(context, result))) ZuFile_Close(context);
  return result;
}

ZuResult ZuFile_Prepare(Context& context, ChunkTag kind_tag, std::u16string_view path) {
  ZuFile_Reset(context);
  // Cleared after the reset, so that an error from tidying up the previous file is not taken for
  // one of this open.
  ZuFileLib_LastFileError = teERROR_CODE::None;
  if (RecordError(path.empty() || ZuCommon_GetParts(kind_tag).empty())) return ZuResult::WrongState;
  context.kind_tag = kind_tag;
  StringUtility_CopyN(context.target_path, path);
  return ZuResult::Done;
}

ZuResult ZuFile_BeginWrite(Context& context) {
  ChunkHeader header;
  ZuResult result = OpenSlot(context, context.temporary_path, OpenMode::WriteAndRead, FileUse::Writing);
  if (!Failed(result)) result = ZuCommon_WriteWholeChunk(context.slot, header, context.kind_tag, BytesOf(context.info));
  if (!Failed(result)) result = ZuCommon_WriteWholeChunk(context.slot, header, kModelTag, BytesOf(context.model));
  if (!Failed(result)) result = ZuCommon_WriteWholeChunk(context.slot, header, kOffsetTableTag, OffsetTable(context));
  // The three chunks share one header record, which now describes the last of them.
  if (!Failed(result)) context.offset_table_position = header.base.offset;
  return result;
}

// The data must be as long as those written there before, or the chunk would run into the one
// behind it. The seek decides the place, since a chunk begins where the slot stands.
ZuResult RewriteChunk(FileSlot slot, uint32_t position, ChunkTag tag, std::span<const uint8_t> data) {
  ChunkHeader header;
  const ZuResult result = ZuCommon_Seek(slot, position);
  return Failed(result) ? result : ZuCommon_WriteWholeChunk(slot, header, tag, data);
}

// Puts the final size and offsets into the head, and the whole file on the disk.
ZuResult FinishWriting(Context& context) {
  const auto unfinished = [](const ChunkHeader& part) { return part.base.state == ChunkState::Writing; };
  if (RecordError(std::ranges::any_of(context.parts, unfinished))) return ZuResult::WrongState;
  const FileSlot slot = context.slot;
  // Taken when all parts are written. The rewriting below replaces bytes without lengthening the
  // file, so the size stays true, and a reader compares it exactly.
  ZuResult result = ZuCommon_NoteAccess(FileAccessWrapper_GetSize(slot, context.info.file_size));
  if (!Failed(result)) result = RewriteChunk(slot, 0, context.kind_tag, BytesOf(context.info));
  if (!Failed(result)) {
    result = RewriteChunk(slot, context.offset_table_position, kOffsetTableTag, OffsetTable(context));
  }
  // Must come before the replacement, or a crash could leave the target's name on a file whose
  // content never reached the disk.
  if (!Failed(result)) result = ZuCommon_NoteAccess(FileAccessWrapper_FlushToDisk(slot), ZuResult::WriteFailed);
  return Failed(result) ? result : CloseSlot(context);
}

ZuResult Commit(Context& context, const FinishedFileCheck& check) {
  // Copies, since the check may reuse the context.
  const std::u16string temporary(TextOf(context.temporary_path));
  const std::u16string target(TextOf(context.target_path));

  ZuResult result = FinishWriting(context);
  // The file is already closed here, which lets the check open it again. Whatever the check left
  // open in this context is closed before the file is moved.
  if (!Failed(result) && check) result = check(temporary) ? CloseSlot(context) : ZuResult::ReadBackDiffers;
  if (!Failed(result)) result = ZuCommon_NoteAccess(FileAccessWrapper_Replace(temporary, target));
  // Noted before the tidying up, so that an error in closing does not hide the first one. The slot
  // may still be open if FinishWriting gave up early, hence the close before the removal.
  if (Failed(ZuFile_Track(context, result))) {
    CloseSlot(context);
    FileAccessWrapper_Remove(temporary);
  }
  return result;
}

// A chunk of another length than `data` is taken as far as it goes.
ZuResult ReadHeadChunk(FileSlot slot, const ChunkHeader& header, std::span<uint8_t> data) {
  if (header.base.kind != ChunkKind::Plain) return ZuResult::Damaged;
  const ZuResult result = ZuCommon_ReadChunkData(slot, header, data);
  // Turns Short and MoreLeft into Done. An info chunk of 100 bytes fills the first 100 of the 116,
  // and the others stay zero from the reset; of one with 120 bytes the last 4 are not read.
  return Failed(result) ? result : ZuResult::Done;
}

ZuResult ReadKindChunk(Context& context, ChunkHeader& header) {
  uint32_t file_size = 0;
  ZuResult result = ZuCommon_NoteAccess(FileAccessWrapper_GetSize(context.slot, file_size));
  if (!Failed(result)) result = ZuCommon_OpenChunk(context.slot, header, sizeof(header), kNoTag);
  // The chunk was opened without an expected tag, so a file of another kind is reported as Damaged
  // and not as WrongTag.
  if (!Failed(result) && header.base.tag != context.kind_tag) result = ZuResult::Damaged;
  if (!Failed(result)) result = ReadHeadChunk(context.slot, header, WritableBytesOf(context.info));
  if (Failed(result)) return result;
  // Comes before the comparison of sizes, so that a file for a newer reader is reported as such.
  if (!ZuCommon_IsVersionSupported(context.info.reader_version_needed)) return ZuResult::UnsupportedVersion;
  // Catches a file that was cut short or has grown since it was written.
  return std::in_range<int32_t>(file_size) && context.info.file_size == file_size ? ZuResult::Done : ZuResult::Damaged;
}

// Chunks that this version does not know are skipped, so that a later one can add some.
ZuResult ZuFile_ReadFileHead(Context& context) {
  ChunkHeader header;
  ZuResult result = OpenSlot(context, context.target_path, OpenMode::Read, FileUse::Reading);
  if (!Failed(result)) result = ReadKindChunk(context, header);
  bool has_model = false;
  // Left only through the offset table, a chunk out of place or a failure. A file without an
  // offset table thus ends in a failure as well.
  while (!Failed(result)) {
    result = ZuCommon_SeekNextChunk(context.slot, header);
    if (!Failed(result)) result = ZuCommon_OpenChunk(context.slot, header, sizeof(header), kNoTag);
    if (Failed(result)) break;

    const ChunkTag tag = header.base.tag;
    // Parts come only behind the offset table, and the kind's chunk only at the start, so either
    // of them here means that the head is broken.
    if (ZuCommon_IsPartTag(tag) || !ZuCommon_GetParts(tag).empty()) return ZuResult::Damaged;
    // Without its model record a file would pass for one of a monochrome sensor without a name, and the simulator
    // would be built from nothing.
    if (tag == kOffsetTableTag) {
      return has_model ? ReadHeadChunk(context.slot, header, OffsetTable(context)) : ZuResult::Damaged;
    }
    if (tag == kModelTag) {
      result = ReadHeadChunk(context.slot, header, WritableBytesOf(context.model));
      has_model = true;
    }
  }
  return result;
}

}  // namespace

tsSETTING_FILE_CONTEXT ZuFile_ZuaContext;
tsSETTING_FILE_CONTEXT ZuFile_ZutContext;
tsSETTING_FILE_CONTEXT ZuFile_ZupContext;
tsSETTING_FILE_CONTEXT ZuFile_ZumContext;

// Counts the same three chunks that ZuFile_BeginWrite writes, so the two must be changed together.
uint32_t ZuFile_GetFixedHeadSize(ChunkTag kind_tag) {
  return PlainChunkSize(sizeof(tsFILE_INFO)) + PlainChunkSize(sizeof(tsVISIONSENSOR_VERSION)) +
         PlainChunkSize(ZuCommon_GetParts(kind_tag).size() * sizeof(uint32_t));
}

bool ZuCommon_IsVersionSupported(const tsSETTING_VERSION& needed) {
  // A file that needs no special order, shown by 0, is open to all libraries in this respect; any
  // other number must match exactly.
  return (needed.wSpecialOrderVersion == 0 || needed.wSpecialOrderVersion == kZuFileLibVersion.wSpecialOrderVersion) &&
         needed.wMajorVersion <= kZuFileLibVersion.wMajorVersion &&
         needed.wMinorVersion <= kZuFileLibVersion.wMinorVersion;
}

void ZuFile_Reset(Context& context) {
  // Removing an unfinished file needs its path and its slot, so both steps come before the
  // clearing. ZuFile_Abort leaves a file being read alone, which is why CloseSlot follows.
  ZuFile_Abort(context);
  CloseSlot(context);
  Clear(context);
}

ZuResult ZuFile_OpenForWrite(Context& context, ChunkTag kind_tag, std::u16string_view path, const tsFILE_INFO& info,
                             const tsVISIONSENSOR_VERSION& model) {
  ZuResult result = ZuFile_Prepare(context, kind_tag, path);
  // Clears the context, so the info and model can be filled in only afterwards.
  context.info = info;
  context.info.file_size = 0;
  context.info.library_version = kZuFileLibVersion;
  context.info.reader_version_needed = kReaderVersionNeeded;
  context.model = model;
  if (!Failed(result)) {
    result = ZuCommon_NoteAccess(FileAccessWrapper_ChooseTemporaryPath(path, context.temporary_path));
  }
  if (!Failed(result)) result = ZuFile_BeginWrite(context);
  return CloseIfFailed(context, result);
}

ZuResult ZuFile_OpenForRead(Context& context, ChunkTag kind_tag, std::u16string_view path) {
  // Has to be worked out before ZuFile_Prepare clears the old path. The new path is cut to the
  // stored length first, or a long one would never compare equal.
  const bool same_file = !context.failed && TextOf(context.target_path) == path.substr(0, kMaxPathLength);
  const auto verified_picture_log = context.verified_picture_log;
  ZuResult result = ZuFile_Prepare(context, kind_tag, path);
  if (same_file) context.verified_picture_log = verified_picture_log;
  if (!Failed(result)) result = ZuFile_ReadFileHead(context);
  return CloseIfFailed(context, result);
}

// A context that has failed answers false without recording an error; only a wrong use is
// recorded.
bool ZuFile_IsReady(const Context& context, FileUse use) { return !context.failed && !RecordError(context.use != use); }

ZuResult ZuFile_Track(Context& context, ZuResult result) {
  // A later success does not take the mark away; only a reset does.
  if (Failed(result)) context.failed = true;
  return result;
}

ZuResult ZuFile_RecordPartOffset(Context& context, size_t part) {
  if (!ZuFile_IsReady(context, FileUse::Writing) ||
      RecordError(ZuCommon_GetPartTag(context.kind_tag, part) == kNoTag || context.part_offsets[part] != 0)) {
    return ZuFile_Track(context, ZuResult::WrongState);
  }
  // The part must have been written through context.parts[part], whose header holds the offset. It
  // cannot be 0, where the file's first chunk lies, so 0 is free to mean an absent part.
  context.part_offsets[part] = context.parts[part].base.offset;
  return ZuResult::Done;
}

ZuResult ZuFile_OpenPart(Context& context, size_t part) {
  if (!ZuFile_IsReady(context, FileUse::Reading)) return ZuResult::WrongState;
  const std::span formats = ZuCommon_GetParts(context.kind_tag);
  if (part >= formats.size()) return ZuResult::Damaged;
  // A part that is absent is no failure, so the context stays usable.
  if (context.part_offsets[part] == 0) return ZuResult::Nothing;

  const PartFormat& format = formats[part];
  ChunkHeader& header = context.parts[part];
  ZuResult result = ZuCommon_Seek(context.slot, context.part_offsets[part]);
  if (!Failed(result)) result = ZuCommon_OpenChunk(context.slot, header, format.header_capacity, format.tag);
  // Caught here as damage to the file. Otherwise the reading functions would record it as a misuse
  // by the caller.
  if (!Failed(result) && header.base.kind != format.kind) result = ZuResult::Damaged;
  // A chunk of the wrong kind has already passed its sum and counts as complete, so its header
  // must not be left for reading.
  if (Failed(result)) Clear(header);
  return ZuFile_Track(context, result);
}

ZuResult ZuFile_Close(Context& context, const FinishedFileCheck& check) {
  if (context.use != FileUse::Writing) return CloseSlot(context);
  return context.failed ? ZuFile_Abort(context) : Commit(context, check);
}

ZuResult ZuFile_Abort(Context& context) {
  if (context.use != FileUse::Writing) return ZuResult::Done;
  const ZuResult closed = CloseSlot(context);
  const ZuResult removed = NoteCleanUp(context, FileAccessWrapper_Remove(TextOf(context.temporary_path)));
  // Set only after both steps, so that NoteCleanUp can still report their errors when nothing had
  // failed before.
  context.failed = true;
  return Failed(closed) ? closed : removed;
}
