/*
 * Opens, commits and closes archive files through the ZuFile functions and turns their results
 * into error codes. A writer calls Create and then Commit or Abort; a reader calls Open and then
 * Close. Failures that should refuse the file go through Check, which hands the context to
 * RefuseFile. The free functions work out block sizes and move data through one shared buffer, so
 * a transfer must be used before the next one overwrites it.
 */
#include "SharedSource/DataIO/Archive/ArchiveCommon.h"

#include <algorithm>

#include "SharedSource/DataIO/Model/DataDescriptors.h"
#include "SharedSource/DataIO/Model/VersionInfo.h"

TransferBuffer CommDataFileLib_TransferBuffer;

namespace archive {

teERROR_CODE File::Create(std::u16string_view path) const {
  tsFILE_INFO info = CommDataFileLib_MakeFileHead(CommData_SystemInfo);
  info.sensor_version_needed = VersionInfo_GetRequiredVersion();
  return ToErrorCode(ZuFile_OpenForWrite(context, kind_tag, path, info, CommData_SystemInfo),
                     teERROR_CODE::FileNotWritten);
}

teERROR_CODE File::Commit(const FileVerifier& verify) const {
  if (!ZuFile_IsReady(context, FileUse::Writing)) return Written(ZuResult::WrongState);
  bool verified = true;
  // The verifier sees the file under its temporary path, and its answer is returned to
  // ZuFile_Close. `verified` remembers a rejection, so that it is reported as FileNotWritten and
  // not as a write error.
  const ZuResult result = ZuFile_Close(context, [&](std::u16string_view temporary_path) {
    verified = !verify || Succeeded(verify(temporary_path));
    return verified;
  });
  return verified ? ToErrorCode(result, write_error) : teERROR_CODE::FileNotWritten;
}

teERROR_CODE File::Abort() const { return ToErrorCode(ZuFile_Abort(context), read_error); }

teERROR_CODE File::OpenUnchecked(std::u16string_view path, std::span<char16_t> model_name) const {
  const teERROR_CODE code = ToOpenErrorCode(ZuFile_OpenForRead(context, kind_tag, path), read_error);
  if (Succeeded(code)) CopyModelName(model_name, context.model);
  return code;
}

teERROR_CODE File::Open(std::u16string_view path, std::span<char16_t> model_name) const {
  teERROR_CODE code = OpenUnchecked(path, model_name);
  // Each check runs only if the one before it passed, so the first failure is the one reported.
  // The model name has been copied by then, even if the file is refused.
  if (Succeeded(code)) code = CommDataFileLib_CheckModel(context.model, CommData_SystemInfo);
  if (Succeeded(code)) code = CommDataFileLib_CheckFirmwareVersion(context.info, CommData_SystemInfo);
  if (Succeeded(code)) code = CommDataFileLib_CheckSettingVersion(CommData_SystemInfo, context.info);
  return Check(code);
}

teERROR_CODE File::Close() const {
  // Closing a file that is still being written drops it; only Commit completes one.
  return context.use == FileUse::Writing ? Abort() : ToErrorCode(ZuFile_Close(context), read_error);
}

teERROR_CODE File::Check(teERROR_CODE code) const { return Failed(code) ? RefuseFile(context, code) : code; }

teERROR_CODE File::Written(ZuResult result) const { return Check(ToErrorCode(result, write_error)); }

teERROR_CODE File::Required(ZuResult result) const {
  return Found(result) ? teERROR_CODE::None : Check(LastFileErrorOr(read_error));
}

size_t RegisteredImageSize(uint8_t camera_kind) {
  return StoredImageSize(camera_kind == CameraKind::Mono ? CameraKind::Mono : CameraKind::Color);
}

uint32_t ToolBlockSize(uint8_t vsa_type) { return IsAreaVsa(vsa_type) ? kToolBlockSize : 0; }

std::span<uint8_t> Transfer(size_t size) { return std::span(CommDataFileLib_TransferBuffer).first(size); }

void TakeTransfer(std::span<uint8_t> destination) {
  std::ranges::copy(Transfer(destination.size()), destination.begin());
}

size_t DescribedSize(teCOMM_DATA_ID id, size_t limit, size_t count) {
  // A length of zero or less gives the whole limit. Otherwise a length of 100 with a count of 3
  // gives 300, or 250 if that is the limit; the 64-bit product keeps large counts from wrapping
  // first.
  const int32_t length = CommData_GetDataDescriptor(id)->lLength;
  return length <= 0 ? limit : static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(length) * count, limit));
}

}  // namespace archive
