// Program files: the registered images of all tools.

#include <numeric>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/Archive/ArchiveCommon.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Model/SensorFacts.h"

namespace {

// Keeps the registered images of all tools in two parts: an array with one image count per tool,
// and an indexed table with a head, a tool block and an image per entry. Writing runs from
// CreateZumFile through one WriteZumImage per entry to CloseZumFile or AbortZumFile. Reading runs
// from OpenZumFile through ReadZumImage to CloseZumFileRead, and ReadZumFileInfo makes that whole
// round itself. The open file lives in ZuFile_ZumContext between the calls, so they work on one
// file at a time.
constexpr archive::File kFile = {ZuFile_ZumContext, kZumTag, teERROR_CODE::ProgramFileNotRead};

// Writes an element for every tool, also for a count of 0, because ReadCounts takes the element's
// index as the tool's. After a failure the remaining writes are skipped and that result is
// returned.
ZuResult WriteCounts(const ImagesPerVsa& counts) {
  ZuResult result = ZuFile_BeginWriteArray(kFile.context, ZumPart::Patn, sizeof(PatnElement));
  for (const uint8_t count : counts) {
    const PatnElement element = {.image_count = count};
    if (!Failed(result)) result = ZuFile_WriteElement(kFile.context, ZumPart::Patn, BytesOf(element));
  }
  return Failed(result) ? result : ZuFile_EndWritePart(kFile.context, ZumPart::Patn);
}

// Fills `counts` as it goes, so after false it may be partly overwritten; OpenZumFile therefore
// passes a local array.
bool ReadCounts(ImagesPerVsa& counts) {
  if (!Found(ZuFile_OpenPart(kFile.context, ZumPart::Patn))) return false;
  for (size_t tool = 0; tool < counts.size(); ++tool) {
    PatnElement element;
    if (!Found(ZuFile_ReadElement(kFile.context, ZumPart::Patn, tool, WritableBytesOf(element)))) return false;
    if (element.image_count > TAT_IMAGE_MAX) return false;
    counts[tool] = element.image_count;
  }
  return true;
}

// A file without images needs no table.
bool OpenTableOf(uint16_t total) {
  // Tests Failed where ReadCounts tests Found: a table that is merely absent passes here and is
  // judged by the number of its entries.
  if (Failed(ZuFile_OpenPart(kFile.context, ZumPart::Patp))) return false;
  uint16_t used = 0;
  // An entry of size 0 is a free one. Counts of 2, 0 and 3 call for exactly five used entries;
  // four or six make the file unacceptable.
  for (size_t index = 0; index < kMaxChunkEntries; ++index) {
    if (ZuCommon_GetEntry(kFile.context.parts[ZumPart::Patp], index).size != 0) ++used;
  }
  return used == total;
}

}  // namespace

uint32_t CommDataFileLib_GetZumFileSize(uint8_t camera_kind, const ImagesPerVsa& counts) {
  // The index has room for kMaxChunkEntries however few images there are, just as CreateZumFile
  // begins the table.
  size_t table_size = IndexedHeaderSize(kMaxChunkEntries);
  for (size_t tool = 0; tool < counts.size(); ++tool) {
    // The type decides the size of the tool block, so each tool's images are reckoned separately.
    // It comes from CurrentVsa, so the result holds for the tools set at the time of the call.
    const uint8_t vsa_type = TypeOf(CurrentVsa(tool));
    table_size += counts[tool] *
                  (sizeof(PatpHead) + archive::ToolBlockSize(vsa_type) + archive::RegisteredImageSize(camera_kind));
  }
  // Each part is rounded up once as a whole, not entry by entry.
  return ZuFile_GetFixedHeadSize(kZumTag) + AlignedSize(kArrayHeaderSize + counts.size() * sizeof(PatnElement)) +
         AlignedSize(table_size);
}

// The counts go in before any image, so the caller must know them all beforehand. The table is
// left begun, ready for WriteZumImage.
teERROR_CODE CommDataFileLib_CreateZumFile(std::u16string_view path, const ImagesPerVsa& counts) {
  if (const teERROR_CODE code = kFile.Create(path); Failed(code)) return code;
  ZuResult result = WriteCounts(counts);
  if (!Failed(result)) result = ZuFile_BeginWriteIndexed(kFile.context, ZumPart::Patp, kMaxChunkEntries);
  return kFile.Written(result);
}

teERROR_CODE CommDataFileLib_WriteZumImage(const tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE& area, const tuIMAGE_SET& image,
                                           const tsREGRESSION_INFO& info, uint8_t vsa_type, size_t entry) {
  const size_t size = StoredImageSize(SensorCameraKind());
  if (RecordError(size == 0 || !IsValidVsaType(vsa_type))) return kFile.Check(teERROR_CODE::Internal);
  const PatpHead head = {.tuning_state = info.byTuningState,
                         .tool = info.byVsaNum,
                         .vsa_type = vsa_type,
                         .tool_block_size = archive::ToolBlockSize(vsa_type)};
  // Of the area record only these two fields reach the file, and ReadZumImage restores no others.
  const tsTAT_TOOL_INFO_AREA block = {.byNgImageStatus = area.sRegAreaSensorInfo.byNgImageStatus,
                                      .sAreaTuningConfig = area.sRegAreaSensorInfo.sAreaTuningConfig};
  return kFile.Written(ZuFile_WritePatpEntry(kFile.context, entry, head, block, BytesOf(image).first(size)));
}

teERROR_CODE CommDataFileLib_CloseZumFile(const FileVerifier& verify) {
  // The table has to be ended before the commit. If that fails, the file is not committed and
  // `verify` is not passed on.
  const teERROR_CODE code = kFile.Written(ZuFile_EndWritePart(kFile.context, ZumPart::Patp));
  return Failed(code) ? code : kFile.Commit(verify);
}

teERROR_CODE CommDataFileLib_AbortZumFile() { return kFile.Abort(); }

teERROR_CODE CommDataFileLib_OpenZumFile(std::u16string_view path, std::span<char16_t> model_name, ImagesPerVsa& counts,
                                         uint16_t& total) {
  if (const teERROR_CODE code = kFile.Open(path, model_name); Failed(code)) return code;
  // Read into a local first, so that `counts` and `total` change only when both parts have passed.
  ImagesPerVsa stored;
  if (!ReadCounts(stored)) return kFile.Check(teERROR_CODE::FilePartMissing);
  const uint16_t sum = std::accumulate(stored.begin(), stored.end(), uint16_t{0});
  // The counts must come first, since their sum is what the table is measured against.
  if (!OpenTableOf(sum)) return kFile.Check(teERROR_CODE::FilePartMissing);
  counts = stored;
  total = sum;
  return teERROR_CODE::None;
}

teERROR_CODE CommDataFileLib_ReadZumImage(size_t entry, tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE& area,
                                          tuIMAGE_SET* image, tsREGRESSION_INFO* info) {
  const size_t size = StoredImageSize(SensorCameraKind());
  if (RecordError(size == 0)) return kFile.Check(teERROR_CODE::Internal);
  PatpHead head;
  tsTAT_TOOL_INFO_AREA block;
  const teERROR_CODE code =
      kFile.Required(ZuFile_ReadPatpEntry(kFile.context, entry, head, block, archive::Transfer(size)));
  // Failures from kFile's own operations are returned as they come; those found by the tests in
  // this function go through kFile.Check.
  if (Failed(code)) return code;
  // Must precede the next test, which looks up the block size by this type.
  if (RecordError(!IsValidVsaType(head.vsa_type))) return kFile.Check(teERROR_CODE::Internal);
  if (head.tool_block_size != archive::ToolBlockSize(head.vsa_type)) return kFile.Check(kFile.read_error);
  // Callers may use the tool number as an index, so it must be a valid slot before it is handed
  // out.
  if (!IsVsaSlot(head.tool)) return kFile.Check(teERROR_CODE::FilePartMissing);

  // No step fails from here on, so the outputs are written only for an entry that passed every
  // test. Without `image` the pixels are still read, but stay in the transfer buffer.
  if (image) archive::TakeTransfer(WritableBytesOf(*image).first(size));
  // For other tool types `area` keeps what it held before.
  if (IsAreaVsa(head.vsa_type)) {
    area.sRegAreaSensorInfo.byNgImageStatus = block.byNgImageStatus;
    area.sRegAreaSensorInfo.sAreaTuningConfig = block.sAreaTuningConfig;
  }
  if (info) {
    info->byEnable = TRUE;
    info->byVsaNum = head.tool;
    info->byTuningState = head.tuning_state;
    info->byVsaKind = head.vsa_type;
  }
  return teERROR_CODE::None;
}

teERROR_CODE CommDataFileLib_CloseZumFileRead() { return kFile.Close(); }

teERROR_CODE CommDataFileLib_ReadZumFileInfo(std::u16string_view path, std::span<char16_t> model_name,
                                             ProgramFileCounts& counts) {
  // Cleared at the start and filled entry by entry, so a failure midway leaves a partial tally.
  counts = {};
  ImagesPerVsa images;
  uint16_t total = 0;
  if (const teERROR_CODE code = CommDataFileLib_OpenZumFile(path, model_name, images, total); Failed(code)) return code;
  // Runs on across the tools. With 2, 0 and 3 images, tool 0 has entries 0 and 1, tool 1 none, and
  // tool 2 entries 2 to 4.
  size_t entry = 0;
  for (size_t tool = 0; tool < images.size(); ++tool) {
    for (size_t i = 0; i < images[tool]; ++i) {
      tsREGRESSION_AREA_SENSOR_TAT_ONE_IMAGE area;
      tsREGRESSION_INFO info;
      const teERROR_CODE code = CommDataFileLib_ReadZumImage(entry++, area, nullptr, &info);
      if (Failed(code)) return code;
      // The entry names its own tool, which must be the one that the counts assign it to; entries
      // in another order are refused.
      if (info.byVsaNum != tool) return kFile.Check(teERROR_CODE::FilePartMissing);
      counts[tool].Add(info.byTuningState);
    }
  }
  return kFile.Close();
}
