// Measuring a backup, and writing it part by part.

#include <algorithm>
#include <bit>

#include "Common/Bytes.h"
#include "Common/RecordError.h"
#include "SharedSource/CommLibImpl/CommLibIF.h"
#include "SharedSource/DataIO/Archive/ArchiveCommon.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Model/MonitorData.h"
#include "SharedSource/DataIO/Model/SensorFacts.h"
#include "SharedSource/DataIO/Model/SysLogRing.h"
#include "SharedSource/DataIO/Model/VersionInfo.h"

namespace {

using archive::kBackup;
using Bytes = std::span<const uint8_t>;

// A count and 100 records of 32 bytes, which nothing fills.
constexpr size_t kCommunicationLogSize = sizeof(uint32_t) + 100 * 32;

// As much of a record as the sensor has said that it holds.
Bytes Described(Bytes record, teCOMM_DATA_ID id, size_t count = 1) {
  return record.first(archive::DescribedSize(id, record.size(), count));
}

Bytes BankBytes() { return Described(BytesOf(CommData_CurrentBank), teCOMM_DATA_ID::BankSetting); }
Bytes SystemSettingBytes() { return Described(BytesOf(CommData_SystemSetting), teCOMM_DATA_ID::SystemSetting); }
Bytes NetworkSettingBytes() { return Described(BytesOf(CommData_NetworkSetting), teCOMM_DATA_ID::NetworkSetting); }
Bytes SummaryBytes() { return Described(BytesOf(CommData_MonitorData.summary.Current()), teCOMM_DATA_ID::Summary); }
Bytes HistogramBytes() {
  return Described(BytesOf(CommData_MonitorData.histogram.Current()), teCOMM_DATA_ID::Histogram);
}
Bytes BankListBytes() { return Described(BytesOf(CommData_BankList), teCOMM_DATA_ID::BankList, BANK_MAX_NUM); }
Bytes SensorLogBytes() { return Described(BytesOf(CommData_SystemLogNew), teCOMM_DATA_ID::SystemLogNew); }

// 0 for an unknown CameraKind.
size_t LoggedImageSize() {
  const uint8_t camera_kind = SensorCameraKind();
  if (camera_kind == CameraKind::Mono) return sizeof(tsLOGGED_IMAGE_MONO);
  return camera_kind == CameraKind::Color ? sizeof(tsLOGGED_IMAGE_COLOR) : 0;
}

teERROR_CODE FetchBankList() { return CommLibIF_GetCurrent().GetBankList(/*all=*/true, /*bank=*/0); }

teERROR_CODE WritePart(size_t part, Bytes data) {
  return kBackup.Written(ZuFile_WritePart(kBackup.context, part, data));
}

teERROR_CODE WriteZeros(size_t part, size_t size) {
  const std::span zeros = archive::Transfer(size);
  std::ranges::fill(zeros, 0);
  return WritePart(part, zeros);
}

uint32_t SizeWithoutPictureLog(uint32_t bank_mask) {
  uint32_t size = ZuFile_GetFixedHeadSize(kZuaTag);
  if (bank_mask != 0) {
    size += AlignedSize(IndexedHeaderSize(BANK_MAX_NUM) + std::popcount(bank_mask) * BankBytes().size());
  }
  for (const size_t data_size : {SystemSettingBytes().size(), NetworkSettingBytes().size(), SummaryBytes().size(),
                                 HistogramBytes().size(), sizeof(tsMONITOR_VERSION), BankListBytes().size(),
                                 kCommunicationLogSize, SensorLogBytes().size(), sizeof(SysLogRecords)}) {
    size += PlainChunkSize(data_size);
  }
  return size;
}

}  // namespace

teERROR_CODE CommDataFileLib_GetBackupDataInfo(BackupDataInfo& info) {
  info = {};
  CommLib_Base& sensor = CommLibIF_GetCurrent();
  // The records are fetched because only their replies tell their sizes.
  teERROR_CODE code = sensor.GetBankEnableFlag(info.bank_mask);
  if (Succeeded(code) && info.bank_mask != 0) code = sensor.GetBankSetting(0);
  if (Succeeded(code)) code = FetchBankList();
  if (Succeeded(code)) code = sensor.GetSystemLogNew();
  if (Failed(code)) return code;
  info.size_without_picture_log = SizeWithoutPictureLog(info.bank_mask);

  if (code = sensor.GetPictureLogCount(info.picture_count); Failed(code)) return code;
  if (RecordError(LoggedImageSize() == 0)) return teERROR_CODE::Internal;
  info.total_size =
      info.size_without_picture_log + AlignedSize(kArrayHeaderSize + info.picture_count * LoggedImageSize());
  return teERROR_CODE::None;
}

teERROR_CODE CommDataFileLib_CreateZuaFile(std::u16string_view path) { return kBackup.Create(path); }

teERROR_CODE CommDataFileLib_BeginZuaVsbs() {
  return kBackup.Written(ZuFile_BeginWriteIndexed(kBackup.context, ZuaPart::Vsbs, BANK_MAX_NUM));
}

teERROR_CODE CommDataFileLib_WriteZuaVsbsEntry(int bank) {
  if (const teERROR_CODE code = CommLibIF_GetBankSetting(bank); Failed(code)) return kBackup.Check(code);
  VersionInfo_GetRequiredVersionOfKind(kBackup.context.info.sensor_version_needed, GateKind::BankSetting);
  return kBackup.Written(ZuFile_WriteEntry(kBackup.context, ZuaPart::Vsbs, bank, BankBytes()));
}

teERROR_CODE CommDataFileLib_EndZuaVsbs() {
  return kBackup.Written(ZuFile_EndWritePart(kBackup.context, ZuaPart::Vsbs));
}

teERROR_CODE CommDataFileLib_WriteZuaVsss() { return WritePart(ZuaPart::Vsss, SystemSettingBytes()); }

teERROR_CODE CommDataFileLib_WriteZuaVsns() { return WritePart(ZuaPart::Vsns, NetworkSettingBytes()); }

teERROR_CODE CommDataFileLib_WriteZuaSmryHsgm() {
  const teERROR_CODE code = WritePart(ZuaPart::Smry, SummaryBytes());
  return Failed(code) ? code : WritePart(ZuaPart::Hsgm, HistogramBytes());
}

teERROR_CODE CommDataFileLib_BeginZuaPlog() {
  if (RecordError(LoggedImageSize() == 0)) return kBackup.Check(teERROR_CODE::Internal);
  return kBackup.Written(ZuFile_BeginWriteArray(kBackup.context, ZuaPart::Plog, LoggedImageSize()));
}

teERROR_CODE CommDataFileLib_WriteZuaPlogElement(uint16_t log_number) {
  const teERROR_CODE code = CommLibIF_GetCurrent().GetPictureLogImage(Timing::Sync, log_number, kTransferHistoryIndex);
  if (code == teERROR_CODE::NoLoggedImage) return code;
  if (Failed(code)) return kBackup.Check(code);
  const Bytes image = BytesOf(CommData_HistoryImages[kTransferHistoryIndex]).first(LoggedImageSize());
  return kBackup.Written(
      ZuFile_WriteElement(kBackup.context, ZuaPart::Plog, Described(image, teCOMM_DATA_ID::LoggedImage)));
}

teERROR_CODE CommDataFileLib_EndZuaPlog() {
  return kBackup.Written(ZuFile_EndWritePart(kBackup.context, ZuaPart::Plog));
}

teERROR_CODE CommDataFileLib_WriteZuaBnkl() {
  const teERROR_CODE code = FetchBankList();
  return Failed(code) ? kBackup.Check(code) : WritePart(ZuaPart::Bnkl, BankListBytes());
}

teERROR_CODE CommDataFileLib_WriteZuaVssl() {
  const teERROR_CODE code = CommLibIF_GetCurrent().GetSystemLogNew();
  return Failed(code) ? kBackup.Check(code) : WritePart(ZuaPart::Vssl, SensorLogBytes());
}

teERROR_CODE CommDataFileLib_WriteZuaMnv() { return WriteZeros(ZuaPart::Mnv, sizeof(tsMONITOR_VERSION)); }

teERROR_CODE CommDataFileLib_WriteZuaClog() { return WriteZeros(ZuaPart::Clog, kCommunicationLogSize); }

teERROR_CODE CommDataFileLib_WriteZuaMsel() { return WritePart(ZuaPart::Msel, BytesOf(*SysLog_Ring.CopyRecords())); }

teERROR_CODE CommDataFileLib_FinishZuaFile(bool& file_open, const FileVerifier& verify) {
  file_open = false;
  return kBackup.Commit(verify);
}

teERROR_CODE CommDataFileLib_AbortZuaFile(bool& file_open) {
  file_open = false;
  return kBackup.Abort();
}
