// Tuning files: the registered images of one tool.

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/Archive/ArchiveCommon.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Model/SensorFacts.h"

namespace {

// Keeps the registered images of one tool in a single part, which states the tool once and then
// holds a record per image with its tuning state, tool block and pixels. Writing goes through
// CreateZutFile, BeginZutImages, WriteZutImage for each image, EndZutImages and CloseZutFile, or
// AbortZutFile to give up. Reading goes through OpenZutFile, ReadZutImage and CloseZutFileRead.
// The open file is held in ZuFile_ZutContext between these calls, and pixels being read pass
// through the shared transfer buffer.
constexpr archive::File kFile = {ZuFile_ZutContext, kZutTag, teERROR_CODE::TuningFileNotRead};

// Leaves the image in the transfer buffer.
teERROR_CODE ReadImage(size_t index, size_t image_size, uint8_t& tuning_state, tsTAT_TOOL_INFO_AREA& tool_block) {
  return kFile.Required(
      ZuFile_ReadAtptRecord(kFile.context, index, tuning_state, tool_block, archive::Transfer(image_size)));
}

}  // namespace

uint32_t CommDataFileLib_GetZutFileSize(uint8_t vsa_type, uint8_t camera_kind, uint8_t image_count) {
  const size_t element_size =
      sizeof(AtptHead) + archive::ToolBlockSize(vsa_type) + archive::RegisteredImageSize(camera_kind);
  // Header and records are rounded up together: three images take the header plus three elements,
  // then one alignment.
  return ZuFile_GetFixedHeadSize(kZutTag) + AlignedSize(kArrayHeaderSize + image_count * element_size);
}

teERROR_CODE CommDataFileLib_CreateZutFile(std::u16string_view path) { return kFile.Create(path); }

teERROR_CODE CommDataFileLib_BeginZutImages(const TuningFileTool& tool, uint8_t camera_kind) {
  const AtptInfo info = {.vsa_type = tool.vsa_type,
                         .bank = tool.bank,
                         .tool = tool.tool,
                         .tool_block_size = archive::ToolBlockSize(tool.vsa_type)};
  // Fixes the image size for the whole part from the caller's camera kind. WriteZutImage takes its
  // length from SensorCameraKind, so the two kinds should agree.
  return kFile.Written(ZuFile_BeginWriteAtpt(kFile.context, info, archive::RegisteredImageSize(camera_kind)));
}

teERROR_CODE CommDataFileLib_WriteZutImage(const tsTAT_TOOL_INFO_AREA* tool_block, const tuIMAGE_SET& image,
                                           uint8_t tuning_state) {
  const size_t size = StoredImageSize(SensorCameraKind());
  // A null block is accepted only if the part was begun for a tool type whose block size is 0.
  const bool block_missing = !tool_block && ZuFile_GetAtptInfo(kFile.context).tool_block_size != 0;
  if (RecordError(size == 0 || block_missing)) return kFile.Check(teERROR_CODE::Internal);
  // The record writer takes a block in any case, so an empty one is passed where the tool has
  // none.
  const tsTAT_TOOL_INFO_AREA block = tool_block ? *tool_block : tsTAT_TOOL_INFO_AREA{};
  const ZuResult result = ZuFile_WriteAtptRecord(kFile.context, tuning_state, block, BytesOf(image).first(size));
  return kFile.Written(result);
}

teERROR_CODE CommDataFileLib_EndZutImages() { return kFile.Written(ZuFile_EndWritePart(kFile.context, ZutPart::Atpt)); }

// Only commits. EndZutImages must have ended the part before, whereas CloseZumFile ends its table
// itself.
teERROR_CODE CommDataFileLib_CloseZutFile(const FileVerifier& verify) { return kFile.Commit(verify); }

teERROR_CODE CommDataFileLib_AbortZutFile() { return kFile.Abort(); }

teERROR_CODE CommDataFileLib_OpenZutFile(std::u16string_view path, std::span<char16_t> model_name, uint8_t& image_count,
                                         TuningFileTool& tool) {
  if (const teERROR_CODE code = kFile.Open(path, model_name); Failed(code)) return code;
  if (!Found(ZuFile_OpenPart(kFile.context, ZutPart::Atpt))) return kFile.Check(teERROR_CODE::FilePartMissing);
  const uint16_t count = ZuFile_GetElementCount(kFile.context, ZutPart::Atpt);
  const AtptInfo info = ZuFile_GetAtptInfo(kFile.context);
  // Tested at full width before the count is narrowed: 259 cut to eight bits would pass as 3.
  if (count > TAT_IMAGE_MAX || !IsVsaSlot(info.tool)) return kFile.Check(teERROR_CODE::FilePartMissing);
  // The outputs are set only once the part is accepted.
  image_count = static_cast<uint8_t>(count);
  tool = {.vsa_type = info.vsa_type, .bank = info.bank, .tool = info.tool};
  return teERROR_CODE::None;
}

// Either pointer may be null if the caller has no use for that piece. `tuning_state` goes straight
// to the reader, while the block and the image are handed over only after success.
teERROR_CODE CommDataFileLib_ReadZutImage(size_t index, uint8_t& tuning_state, tsTAT_TOOL_INFO_AREA* tool_block,
                                          tuIMAGE_SET* image) {
  const size_t size = StoredImageSize(SensorCameraKind());
  if (RecordError(size == 0)) return kFile.Check(teERROR_CODE::Internal);
  tsTAT_TOOL_INFO_AREA block;
  if (const teERROR_CODE code = ReadImage(index, size, tuning_state, block); Failed(code)) return code;
  if (tool_block) *tool_block = block;
  if (image) archive::TakeTransfer(WritableBytesOf(*image).first(size));
  return teERROR_CODE::None;
}

teERROR_CODE CommDataFileLib_CloseZutFileRead() { return kFile.Close(); }

teERROR_CODE CommDataFileLib_ReadZutFileInfo(std::u16string_view path, std::span<char16_t> model_name,
                                             TuningFileInfo& info) {
  // Emptied first, then filled step by step, so after a failure it can hold the tool and some of
  // the counts.
  info = {};
  uint8_t image_count = 0;
  if (const teERROR_CODE code = CommDataFileLib_OpenZutFile(path, model_name, image_count, info.tool); Failed(code)) {
    return code;
  }
  const uint8_t camera_kind = SensorCameraKind();
  for (size_t index = 0; index < image_count; ++index) {
    uint8_t tuning_state = 0;
    tsTAT_TOOL_INFO_AREA block;
    // Unlike in ReadZutImage, a stored image size of 0 is no error here: the records are still
    // counted, and only the area below is left empty.
    const teERROR_CODE code = ReadImage(index, archive::RegisteredImageSize(camera_kind), tuning_state, block);
    if (Failed(code)) return code;
    info.counts.Add(tuning_state);
    // The area is taken from the first bytes of the first image. This must happen in the same
    // pass, because the next record overwrites the transfer buffer.
    if (index == 0 && StoredImageSize(camera_kind) != 0) archive::TakeTransfer(WritableBytesOf(info.area));
  }
  return kFile.Close();
}
