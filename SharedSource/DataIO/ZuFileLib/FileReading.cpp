/*
 * Maps results of the chunk layer to error codes and holds small reading helpers. The mapping
 * partly rests on ZuFileLib_LastFileError, so it must run before another file access replaces that
 * value.
 */
#include "SharedSource/DataIO/ZuFileLib/FileReading.h"

#include <algorithm>

#include "Common/Records/Values.h"
#include "Common/StringUtility.h"

teERROR_CODE LastFileErrorOr(teERROR_CODE fallback) {
  return Failed(ZuFileLib_LastFileError) ? ZuFileLib_LastFileError : fallback;
}

teERROR_CODE ToErrorCode(ZuResult result, teERROR_CODE fallback) {
  return Failed(result) ? LastFileErrorOr(fallback) : teERROR_CODE::None;
}

teERROR_CODE ToOpenErrorCode(ZuResult result, teERROR_CODE fallback) {
  // Unlike ToErrorCode, this goes by the result alone and ignores the last file error.
  if (result == ZuResult::ReadFailed || result == ZuResult::Damaged) return teERROR_CODE::FileDamaged;
  if (result == ZuResult::UnsupportedVersion) return teERROR_CODE::FileFormatUnsupported;
  return Failed(result) ? fallback : teERROR_CODE::None;
}

teERROR_CODE RefuseFile(tsSETTING_FILE_CONTEXT& context, teERROR_CODE code) {
  // The abort has to precede the close, while the context still describes the file being written.
  ZuFile_Abort(context);
  ZuFile_Close(context);
  return code;
}

size_t StoredImageSize(uint8_t camera_kind) {
  if (camera_kind == CameraKind::Mono) return sizeof(tsIMAGE_SET_MONO);
  return camera_kind == CameraKind::Color ? sizeof(tsIMAGE_SET_COLOR) : 0;
}

void CopyModelName(std::span<char16_t> name, const tsVISIONSENSOR_VERSION& model) {
  if (name.empty()) return;
  std::ranges::fill(name, u'\0');
  StringUtility_MultiByteToWide(name, TextOf(model.sProof.sCameraSpec.sModelName.acModelName));
}

// The minimum of 1 rejects an empty part even when `image` is empty. A part longer than `image` is
// accepted and its rest ignored.
bool ZuFile_ReadSgpt(tsSETTING_FILE_CONTEXT& context, std::span<uint8_t> image) {
  return Found(ZuFile_OpenPart(context, ZupPart::Sgpt)) &&
         ZuFile_GetDataSize(context, ZupPart::Sgpt) >= std::max<size_t>(image.size(), 1) &&
         !Failed(ZuFile_ReadPart(context, ZupPart::Sgpt, image));
}
