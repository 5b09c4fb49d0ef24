// Single images, as image files and as bitmaps.

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/DataIO/Archive/ArchiveCommon.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Model/SensorFacts.h"
#include "SharedSource/DataIO/ZuFileLib/WindowsBitmap.h"

namespace {

// Stores one image in a file with a single image part and gets it back. A save opens the file with
// a head made from CommData_SystemInfo, writes the part and closes. Loading and checking share
// ReadImageFile, which verifies the file before it puts the pixels into the transfer buffer; a
// load then copies them out, while a check leaves them there.
constexpr archive::File kFile = {ZuFile_ZupContext, kZupTag, teERROR_CODE::ImageFileNotRead};

// Leaves the image in the transfer buffer, and the file closed.
teERROR_CODE ReadImageFile(std::u16string_view path, size_t image_size, std::span<char16_t> model_name,
                           const tsVISIONSENSOR_VERSION& sensor) {
  // Each step runs only if the ones before it succeeded, so the code returned is that of the first
  // failure.
  teERROR_CODE code = kFile.OpenUnchecked(path, model_name);
  if (Succeeded(code)) code = CommDataFileLib_CheckModel(kFile.context.model, sensor);
  if (Succeeded(code)) code = CommDataFileLib_CheckSettingVersion(sensor, kFile.context.info);
  if (Succeeded(code) && !ZuFile_ReadSgpt(kFile.context, archive::Transfer(image_size))) {
    code = teERROR_CODE::FilePartMissing;
  }
  return Succeeded(code) ? kFile.Close() : kFile.Check(code);
}

}  // namespace

teERROR_CODE CommDataFileLib_SaveImageFile(std::u16string_view path, const tuIMAGE_SET& image, uint8_t camera_kind) {
  const size_t size = StoredImageSize(camera_kind);
  if (RecordError(size == 0)) return teERROR_CODE::Internal;
  const tsFILE_INFO info = CommDataFileLib_MakeFileHead(CommData_SystemInfo);
  ZuResult result = ZuFile_OpenForWrite(kFile.context, kZupTag, path, info, CommData_SystemInfo);
  // Only the first `size` bytes of the set are stored, as many as this camera kind uses.
  if (!Failed(result)) result = ZuFile_WritePart(kFile.context, ZupPart::Sgpt, BytesOf(image).first(size));
  if (!Failed(result)) result = ZuFile_Close(kFile.context);
  return kFile.Written(result);
}

teERROR_CODE CommDataFileLib_LoadImageFile(std::u16string_view path, tuIMAGE_SET& image, uint8_t camera_kind,
                                           std::span<char16_t> model_name, const tsVISIONSENSOR_VERSION& sensor) {
  const size_t size = StoredImageSize(camera_kind);
  if (const teERROR_CODE code = ReadImageFile(path, size, model_name, sensor); Failed(code)) return code;
  // Tested after the read, so a file error takes precedence over an unsuitable camera kind.
  if (RecordError(size == 0)) return teERROR_CODE::Internal;
  // The caller's image is first touched here, so a failed load leaves it as it was.
  archive::TakeTransfer(WritableBytesOf(image).first(size));
  return teERROR_CODE::None;
}

teERROR_CODE CommDataFileLib_CheckImageFile(std::u16string_view path, std::span<char16_t> model_name) {
  return ReadImageFile(path, StoredImageSize(SensorCameraKind()), model_name, CommData_SystemInfo);
}

teERROR_CODE CommDataFileLib_SaveBitmapFile(const tuIMAGE_SET& image, std::u16string_view path, bool color) {
  return WriteWindowsBitmap(path, image, color, CommDataFileLib_TransferBuffer);
}
