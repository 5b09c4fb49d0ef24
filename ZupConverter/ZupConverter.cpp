/*
 * Loads an image file into the caller's record, and writes the image of such a record as a bitmap.
 * Loading goes through one shared file context and saving through one shared row buffer, so
 * neither can serve two calls at once.
 */
#include "ZupConverter/ZupConverter.h"

#include <string_view>

#include "Common/Bytes.h"
#include "Common/Records/Values.h"
#include "SharedSource/DataIO/ZuFileLib/FileReading.h"
#include "SharedSource/DataIO/ZuFileLib/WindowsBitmap.h"

namespace {

TransferBuffer bitmap_rows;

// The minor version matters only when the major ones are equal. Were the limit 2.5, then 2.6 and
// 3.0 would be too new, but 1.9 would not.
bool IsTooNew(const tsSETTING_VERSION& image_version) {
  return image_version.wMajorVersion > DEF_IMG_MAJOR_VER ||
         (image_version.wMajorVersion == DEF_IMG_MAJOR_VER && image_version.wMinorVersion > DEF_IMG_MINOR_VER);
}

// Once the file is open, every way out goes through RefuseFile or ZuFile_Close.
teERROR_CODE Load(std::u16string_view path, tsZupFileInfo& info) {
  constexpr teERROR_CODE kNotRead = teERROR_CODE::ImageFileNotRead;
  tsSETTING_FILE_CONTEXT& file = ZuFile_ZupContext;
  if (const teERROR_CODE code = ToOpenErrorCode(ZuFile_OpenForRead(file, kZupTag, path), kNotRead); Failed(code)) {
    return code;
  }
  CopyModelName(info.wcModelName, file.model);
  info.byCmosSensorKind = file.model.sProof.sCameraSpec.byCmosSensorKind;
  if (IsTooNew(file.info.image_version)) return RefuseFile(file, teERROR_CODE::FileSettingVersionTooNew);

  // The camera kind from the file decides how much of the image set is read.
  const std::span image = WritableBytesOf(info.uImageSet).first(StoredImageSize(info.byCmosSensorKind));
  if (!ZuFile_ReadSgpt(file, image)) return RefuseFile(file, teERROR_CODE::FilePartMissing);
  if (image.empty()) return RefuseFile(file, kNotRead);
  return ToErrorCode(ZuFile_Close(file), kNotRead);
}

}  // namespace

uint32_t zuplLoadZupFile(const char16_t* path, tsZupFileInfo* info) {
  if (!path || !info) return static_cast<uint32_t>(teERROR_CODE::Internal);
  Clear(info->uImageSet);
  const teERROR_CODE code = Load(path, *info);
  // A read that fails midway may have left part of an image behind.
  if (Failed(code)) Clear(info->uImageSet);
  return static_cast<uint32_t>(code);
}

uint32_t zuplSaveZupToWindowsBitmap(const tsZupFileInfo* info, const char16_t* path) {
  if (!path || !info) return static_cast<uint32_t>(teERROR_CODE::Internal);
  // Every kind other than Mono is written as colour.
  const bool color = info->byCmosSensorKind != CameraKind::Mono;
  return static_cast<uint32_t>(WriteWindowsBitmap(path, info->uImageSet, color, bitmap_rows));
}
