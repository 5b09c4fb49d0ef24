/*
 * Writes and reads single parts of a setting file through the headers that an open context keeps,
 * one for each part. Reading and writing pass through a common gate, which checks the context's
 * use and the part's tag, runs the operation on the part's header and has the result tracked. An
 * array or indexed part is written from its begin call through its elements or entries to its end
 * call, and only then is its offset recorded. Records with images build on this: a head, an
 * optional tool block and the image lie one after another in a single element or entry.
 */
#include "SharedSource/DataIO/ZuFileLib/ZuParts.h"

#include <algorithm>
#include <bit>
#include <initializer_list>

#include "Common/Bytes.h"
#include "Common/RecordError.h"

namespace {

using Context = tsSETTING_FILE_CONTEXT;
using Pieces = std::initializer_list<std::span<const uint8_t>>;
using PieceReader = ZuResult (*)(FileSlot, ChunkHeader&, std::span<uint8_t>);

// A program file's form of the tool block, in which the record follows the status without padding.
struct PackedToolBlock {
  uint8_t ng_image_status;
  // Held as bytes, whose alignment is 1. A member of the record's own type could bring padding
  // back in front of it.
  std::array<uint8_t, sizeof(tsAREAREGISTERRECORD)> tuning_config;
  uint8_t reserved[3];
};
// Both forms of the block have the same size, so the stored size cannot tell them apart. The part
// decides: ATPT holds the form used in memory, PATP this one.
static_assert(sizeof(PackedToolBlock) == kToolBlockSize);

// Runs `operation` on the part's header, provided that the context is fit for it.
template <typename Operation>
ZuResult OnPart(Context& context, FileUse use, size_t part, Operation operation) {
  if (!ZuFile_IsReady(context, use)) return ZuResult::WrongState;
  const ChunkTag tag = ZuCommon_GetPartTag(context.kind_tag, part);
  // A part number without a tag in this kind of file stops here, before it indexes the context's
  // arrays.
  if (RecordError(tag == kNoTag)) return ZuFile_Track(context, ZuResult::WrongState);
  // An offset of 0 stands for a part that the file lacks. That is an ordinary answer, so it is
  // returned without tracking and the header stays untouched.
  if (use == FileUse::Reading && context.part_offsets[part] == 0) return ZuResult::Nothing;
  return ZuFile_Track(context, operation(context.parts[part]));
}

// Joins the pieces into one element without a buffer for the whole. The element is finished once,
// after the last piece; a failing piece returns at once and leaves it unfinished. The pieces only
// refer to the caller's bytes, which must live until the call returns.
ZuResult WriteElement(Context& context, size_t part, Pieces pieces) {
  return OnPart(context, FileUse::Writing, part, [&](ChunkHeader& header) {
    for (const std::span piece : pieces) {
      if (const ZuResult result = ZuCommon_WriteArrayElementData(context.slot, header, piece); Failed(result)) {
        return result;
      }
    }
    return ZuCommon_FinishArrayElement(context.slot, header);
  });
}

// The first failure, of the begin call or of a piece, skips the remaining pieces and is the
// result. Unlike an array element, an entry needs no finishing call of its own.
ZuResult WriteEntry(Context& context, size_t part, size_t index, Pieces pieces) {
  return OnPart(context, FileUse::Writing, part, [&](ChunkHeader& header) {
    ZuResult result = ZuCommon_BeginIndexedEntry(context.slot, header, index);
    for (const std::span piece : pieces) {
      if (!Failed(result)) result = ZuCommon_WriteIndexedEntryData(context.slot, header, piece);
    }
    return result;
  });
}

// Reads what follows the head of a registered image, which must be just the two.
ZuResult ReadToolBlockAndImage(Context& context, size_t part, PieceReader read, uint32_t stored_block_size,
                               std::span<uint8_t> tool_block, std::span<uint8_t> image) {
  // Nothing seeks here: the reads go on from where the read of the head stopped. So this must
  // directly follow that read, with no other access to the part in between.
  return OnPart(context, FileUse::Reading, part, [&](ChunkHeader& header) {
    if (stored_block_size != 0 && stored_block_size != tool_block.size()) return ZuResult::Damaged;
    std::ranges::fill(tool_block, 0);
    // Without a stored block nothing is read for it, and the image follows the head directly. Done
    // lets the next step run.
    ZuResult result = stored_block_size == 0 ? ZuResult::Done : read(context.slot, header, tool_block);
    if (!Failed(result)) result = read(context.slot, header, image);
    // Only Done means that the image was the last of the stored data and had the expected length.
    // Any other result that is not a failure becomes Damaged.
    return Failed(result) || result == ZuResult::Done ? result : ZuResult::Damaged;
  });
}

// The size only decides whether the block is stored; it does not cut it. A size other than 0 must
// therefore be the block's own, which the readers also demand.
std::span<const uint8_t> BlockBytes(std::span<const uint8_t> tool_block, uint32_t stored_size) {
  return stored_size == 0 ? std::span<const uint8_t>() : tool_block;
}

// The state is left out: it differs between a header that has only been read and one whose data were summed.
auto FingerprintOf(const ChunkHeader& header) {
  // Covers kArrayHeaderSize bytes, as many as ZuFile_ResumeReadPlog reads back, so the comparison
  // takes in nothing that was not read.
  std::array<uint8_t, kArrayHeaderSize> bytes;
  std::ranges::copy(BytesOf(header).first(bytes.size()), bytes.begin());
  bytes[offsetof(tsPART_HEADER, state)] = 0;
  return bytes;
}

}  // namespace

ZuResult ZuFile_WritePart(Context& context, size_t part, std::span<const uint8_t> data) {
  const ZuResult result = OnPart(context, FileUse::Writing, part, [&](ChunkHeader& header) {
    return ZuCommon_WriteWholeChunk(context.slot, header, ZuCommon_GetPartTag(context.kind_tag, part), data);
  });
  // The offset is recorded only after the whole part was written, so a part that failed is not
  // entered.
  return Failed(result) ? result : ZuFile_RecordPartOffset(context, part);
}

ZuResult ZuFile_BeginWriteArray(Context& context, size_t part, size_t element_size) {
  return OnPart(context, FileUse::Writing, part, [&](ChunkHeader& header) {
    // The size is passed on in 32 bits, so `element_size` must fit in them.
    return ZuCommon_BeginArrayChunk(context.slot, header, ZuCommon_GetPartTag(context.kind_tag, part),
                                    static_cast<uint32_t>(element_size));
  });
}

ZuResult ZuFile_WriteElement(Context& context, size_t part, std::span<const uint8_t> data) {
  return OnPart(context, FileUse::Writing, part,
                [&](ChunkHeader& header) { return ZuCommon_WriteArrayElement(context.slot, header, data); });
}

ZuResult ZuFile_BeginWriteIndexed(Context& context, size_t part, size_t entry_count) {
  return OnPart(context, FileUse::Writing, part, [&](ChunkHeader& header) {
    return ZuCommon_BeginIndexedChunk(context.slot, header, entry_count, ZuCommon_GetPartTag(context.kind_tag, part));
  });
}

ZuResult ZuFile_WriteEntry(Context& context, size_t part, size_t index, std::span<const uint8_t> data) {
  return WriteEntry(context, part, index, {data});
}

ZuResult ZuFile_EndWritePart(Context& context, size_t part) {
  const ZuResult result = OnPart(context, FileUse::Writing, part, [&](ChunkHeader& header) {
    // The header still has the kind that the begin call gave it, so one function ends both forms.
    // Whatever is not an array is ended as indexed; a plain part must not come here.
    return header.base.kind == ChunkKind::Array ? ZuCommon_EndArrayChunk(context.slot, header)
                                                : ZuCommon_EndIndexedChunk(context.slot, header);
  });
  return Failed(result) ? result : ZuFile_RecordPartOffset(context, part);
}

ZuResult ZuFile_ReadPart(Context& context, size_t part, std::span<uint8_t> buffer) {
  // Done ahead of the checks, so the buffer is zeroed even when the context is not ready or the
  // part is absent.
  std::ranges::fill(buffer, 0);
  return OnPart(context, FileUse::Reading, part,
                [&](ChunkHeader& header) { return ZuCommon_ReadChunkData(context.slot, header, buffer); });
}

ZuResult ZuFile_ReadElement(Context& context, size_t part, size_t index, std::span<uint8_t> buffer) {
  std::ranges::fill(buffer, 0);
  return OnPart(context, FileUse::Reading, part, [&](ChunkHeader& header) {
    const ZuResult result = ZuCommon_SeekArrayElement(context.slot, header, index);
    // An element that is not found gives the seek's own result, and the buffer stays zeroed.
    return Found(result) ? ZuCommon_ReadArrayElementData(context.slot, header, buffer) : result;
  });
}

ZuResult ZuFile_ReadEntry(Context& context, size_t part, size_t index, std::span<uint8_t> buffer) {
  std::ranges::fill(buffer, 0);
  return OnPart(context, FileUse::Reading, part, [&](ChunkHeader& header) {
    const ZuResult result = ZuCommon_SeekIndexedEntry(context.slot, header, index);
    return Found(result) ? ZuCommon_ReadIndexedEntryData(context.slot, header, buffer) : result;
  });
}

size_t ZuFile_GetDataSize(const Context& context, size_t part) {
  const tsPART_HEADER& header = context.parts[part].base;
  // The size in the header counts the header too: a size of 120 with a header of 20 gives 100
  // bytes of data.
  return header.size - header.header_size;
}

uint16_t ZuFile_GetElementCount(const Context& context, size_t part) { return context.parts[part].array.element_count; }

ZuResult ZuFile_BeginReadPlog(Context& context) {
  const ZuResult result = ZuFile_OpenPart(context, ZuaPart::Plog);
  // Taken after the opening, which is what fills the header. The fingerprint stays in the context
  // for ZuFile_ResumeReadPlog to compare.
  context.verified_picture_log = FingerprintOf(context.parts[ZuaPart::Plog]);
  return result;
}

ZuResult ZuFile_ResumeReadPlog(Context& context) {
  // A fingerprint of zeros stands for no log remembered.
  if (context.verified_picture_log == decltype(context.verified_picture_log){}) return ZuResult::Nothing;
  const ZuResult result = OnPart(context, FileUse::Reading, ZuaPart::Plog, [&](ChunkHeader& header) {
    // The order matters: the seek goes to the recorded offset, the read replaces the header kept
    // in memory, and only then can the fingerprints be compared.
    const bool unchanged = !Failed(ZuCommon_Seek(context.slot, context.part_offsets[ZuaPart::Plog])) &&
                           !Failed(ZuCommon_ReadHeader(context.slot, header, kArrayHeaderSize)) &&
                           FingerprintOf(header) == context.verified_picture_log;
    if (!unchanged) {
      // The header may now hold bytes that are unread or belong to other data, so it must not pass
      // for an opened part.
      Clear(header);
      return Failed(ZuFileLib_LastFileError) ? ZuResult::ReadFailed : ZuResult::Nothing;
    }
    // A header that was only read does not count as checked. The matching fingerprint stands in
    // for summing the data again.
    header.base.state = ChunkState::Complete;
    return ZuResult::Done;
  });
  // Forgets the log, so later calls give Nothing at once until ZuFile_BeginReadPlog opens it
  // again.
  if (!Found(result)) Clear(context.verified_picture_log);
  return result;
}

// Each element holds the 4 bytes of the head, the block if it has a size, and the image. With no
// block and an image of 1000 bytes an element takes 1004.
ZuResult ZuFile_BeginWriteAtpt(Context& context, const AtptInfo& info, size_t image_size) {
  const ZuResult result =
      ZuFile_BeginWriteArray(context, ZutPart::Atpt, sizeof(AtptHead) + info.tool_block_size + image_size);
  if (!Failed(result)) std::ranges::copy(BytesOf(info), context.parts[ZutPart::Atpt].array.part_specific.begin());
  return result;
}

AtptInfo ZuFile_GetAtptInfo(const Context& context) {
  // Works in both directions: in writing it gives what ZuFile_BeginWriteAtpt put there, in reading
  // what the opened header holds. The cast compiles only while both sides have the same size.
  return std::bit_cast<AtptInfo>(context.parts[ZutPart::Atpt].array.part_specific);
}

ZuResult ZuFile_WriteAtptRecord(Context& context, uint8_t tuning_state, const tsTAT_TOOL_INFO_AREA& tool_block,
                                std::span<const uint8_t> image) {
  const AtptHead head = {.tuning_state = tuning_state};
  // Taken from the part's header and not from the caller, so that each record matches the element
  // size fixed at the beginning.
  const uint32_t block_size = ZuFile_GetAtptInfo(context).tool_block_size;
  return WriteElement(context, ZutPart::Atpt, {BytesOf(head), BlockBytes(BytesOf(tool_block), block_size), image});
}

ZuResult ZuFile_ReadAtptRecord(Context& context, size_t index, uint8_t& tuning_state, tsTAT_TOOL_INFO_AREA& tool_block,
                               std::span<uint8_t> image) {
  AtptHead head;
  const ZuResult result = ZuFile_ReadElement(context, ZutPart::Atpt, index, WritableBytesOf(head));
  // `tuning_state`, `tool_block` and `image` keep their old contents in this case.
  if (!Found(result)) return result;
  tuning_state = head.tuning_state;
  return ReadToolBlockAndImage(context, ZutPart::Atpt, ZuCommon_ReadArrayElementData,
                               ZuFile_GetAtptInfo(context).tool_block_size, WritableBytesOf(tool_block), image);
}

ZuResult ZuFile_WritePatpEntry(Context& context, size_t index, const PatpHead& head,
                               const tsTAT_TOOL_INFO_AREA& tool_block, std::span<const uint8_t> image) {
  // The members not named here, the spare bytes among them, start as zeros, so no stray memory
  // reaches the file.
  PackedToolBlock packed = {.ng_image_status = tool_block.byNgImageStatus};
  std::ranges::copy(BytesOf(tool_block.sAreaTuningConfig), packed.tuning_config.begin());
  return WriteEntry(context, ZumPart::Patp, index,
                    {BytesOf(head), BlockBytes(BytesOf(packed), head.tool_block_size), image});
}

ZuResult ZuFile_ReadPatpEntry(Context& context, size_t index, PatpHead& head, tsTAT_TOOL_INFO_AREA& tool_block,
                              std::span<uint8_t> image) {
  // The head is needed first because it holds the size of this entry's block. In ATPT one size in
  // the part's header serves all elements.
  ZuResult result = ZuFile_ReadEntry(context, ZumPart::Patp, index, WritableBytesOf(head));
  if (!Found(result)) return result;
  PackedToolBlock packed{};
  result = ReadToolBlockAndImage(context, ZumPart::Patp, ZuCommon_ReadIndexedEntryData, head.tool_block_size,
                                 WritableBytesOf(packed), image);
  // Unpacked whatever the result. `packed` starts as zeros, so a missing block gives a zeroed
  // `tool_block`.
  tool_block = {.byNgImageStatus = packed.ng_image_status};
  std::ranges::copy(packed.tuning_config, WritableBytesOf(tool_block.sAreaTuningConfig).begin());
  return result;
}
