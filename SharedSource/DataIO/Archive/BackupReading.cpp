// Opening and checking a backup, and reading its parts.

#include <algorithm>
#include <cstddef>
#include <initializer_list>

#include "Common/Bytes.h"
#include "SharedSource/CommLibImpl/CommLibIF.h"
#include "SharedSource/DataIO/Archive/ArchiveCommon.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/SensorFacts.h"
#include "SharedSource/DataIO/Model/VersionInfo.h"

namespace {

using archive::kBackup;
using archive::TakeTransfer;
using archive::Transfer;

constexpr tsSETTING_FILE_CONTEXT& context = kBackup.context;

// Whether each of these parts is absent or sound.
bool OpenOptionalParts(std::initializer_list<size_t> parts) {
  return std::ranges::none_of(parts, [](size_t part) { return Failed(ZuFile_OpenPart(context, part)); });
}

// A log that an earlier open has verified is not summed again, whether it is asked for or not.
ZuResult OpenPictureLog(bool asked_for) {
  const ZuResult kept = ZuFile_ResumeReadPlog(context);
  return asked_for && kept == ZuResult::Nothing ? ZuFile_BeginReadPlog(context) : kept;
}

bool OpenParts(bool with_picture_log) {
  using namespace ZuaPart;
  return Found(ZuFile_OpenPart(context, Vsss)) && Found(ZuFile_OpenPart(context, Vsns)) &&
         OpenOptionalParts({Vsbs, Smry, Hsgm, Mnv, Bnkl, Vssl, Clog, Msel, Mscl}) &&
         !Failed(OpenPictureLog(with_picture_log));
}

// Hands on what a read has left in the transfer buffer. One that found nothing is no failure.
teERROR_CODE TakeIfFound(ZuResult result, std::span<uint8_t> destination) {
  if (Found(result)) TakeTransfer(destination);
  return Failed(result) ? kBackup.Required(result) : teERROR_CODE::None;
}

teERROR_CODE ReadOptionalPart(size_t part, std::span<uint8_t> destination) {
  return TakeIfFound(ZuFile_ReadPart(context, part, Transfer(destination.size())), destination);
}

teERROR_CODE ReadRequiredPart(size_t part, std::span<uint8_t> destination) {
  const teERROR_CODE code = kBackup.Required(ZuFile_ReadPart(context, part, Transfer(destination.size())));
  if (Succeeded(code)) TakeTransfer(destination);
  return code;
}

// Into the transfer buffer.
ZuResult ReadBank(int bank) {
  return ZuFile_ReadEntry(context, ZuaPart::Vsbs, bank, Transfer(sizeof(tsBANK_SETTING_ALL)));
}

ChunkEntry BankEntry(int bank) { return ZuCommon_GetEntry(context.parts[ZuaPart::Vsbs], bank); }

}  // namespace

teERROR_CODE CommDataFileLib_OpenZuaFile(std::u16string_view path, bool reset, bool with_picture_log,
                                         std::span<char16_t> model_name) {
  if (reset) ZuFile_Reset(context);
  if (const teERROR_CODE code = kBackup.Open(path, model_name); Failed(code)) return code;
  return OpenParts(with_picture_log) ? teERROR_CODE::None : kBackup.Check(teERROR_CODE::FilePartMissing);
}

teERROR_CODE CommDataFileLib_OpenZuaFileForBankCopy(std::u16string_view path, std::span<char16_t> model_name) {
  return CommDataFileLib_OpenZuaFile(path, /*reset=*/false, /*with_picture_log=*/true, model_name);
}

teERROR_CODE CommDataFileLib_VerifyZuaFile(std::u16string_view path) {
  const teERROR_CODE code = CommDataFileLib_OpenZuaFile(path, /*reset=*/true, /*with_picture_log=*/true);
  return Failed(code) ? code : kBackup.Close();
}

teERROR_CODE CommDataFileLib_VerifyMonitorBackup(std::u16string_view path) {
  ZuFile_Reset(context);
  if (const teERROR_CODE code = kBackup.OpenUnchecked(path, {}); Failed(code)) return code;
  const bool sound = OpenOptionalParts({ZuaPart::Mnv, ZuaPart::Clog, ZuaPart::Msel, ZuaPart::Mscl});
  return sound ? kBackup.Close() : kBackup.Check(teERROR_CODE::FilePartMissing);
}

teERROR_CODE CommDataFileLib_ReadSimulatorSetting(std::u16string_view path, tsVISIONSENSOR_VERSION& model) {
  const teERROR_CODE code = kBackup.OpenUnchecked(path, {});
  if (Succeeded(code)) model = context.model;
  return code;
}

teERROR_CODE CommDataFileLib_CloseZuaFile() { return kBackup.Close(); }

uint32_t CommDataFileLib_GetBankMask() {
  uint32_t mask = 0;
  for (int bank = 0; bank < BANK_MAX_NUM; ++bank) {
    if (BankEntry(bank).offset != 0) mask |= 1u << bank;
  }
  return mask;
}

uint16_t CommDataFileLib_GetPictureLogCount() { return ZuFile_GetElementCount(context, ZuaPart::Plog); }

teERROR_CODE CommDataFileLib_CheckZuaForRestore() {
  bool exact = ZuFile_GetDataSize(context, ZuaPart::Vsss) == sizeof(tsVISIONSENSOR_SYSTEM_SETTING) &&
               ZuFile_GetDataSize(context, ZuaPart::Vsns) == sizeof(tsNETWORK_SETTING);
  for (int bank = 0; bank < BANK_MAX_NUM; ++bank) {
    const ChunkEntry entry = BankEntry(bank);
    if (entry.offset != 0 && entry.size != sizeof(tsBANK_SETTING_ALL)) exact = false;
  }
  return exact ? teERROR_CODE::None : kBackup.Check(teERROR_CODE::FilePartMissing);
}

teERROR_CODE CommDataFileLib_CheckZuaForSimulator() {
  const bool fits =
      context.part_offsets[ZuaPart::Bnkl] != 0 && CommDataFileLib_GetPictureLogCount() <= PictureLogCapacity();
  return fits ? teERROR_CODE::None : kBackup.Check(teERROR_CODE::FilePartMissing);
}

teERROR_CODE CommDataFileLib_ReadZuaVsss(tsVISIONSENSOR_SYSTEM_SETTING& setting) {
  const teERROR_CODE code = ReadRequiredPart(ZuaPart::Vsss, WritableBytesOf(setting));
  if (Succeeded(code)) VersionInfo_StripUnsupported(context.info.setting_version, setting);
  return code;
}

teERROR_CODE CommDataFileLib_ReadRecoverInfo(tsMACHINE_NAME& sensor_name) {
  tsVISIONSENSOR_SYSTEM_SETTING setting;
  const teERROR_CODE code = CommDataFileLib_ReadZuaVsss(setting);
  if (Succeeded(code)) sensor_name = setting.sMachineName;
  return code;
}

teERROR_CODE CommDataFileLib_ReadZuaVsns(tsNETWORK_SETTING& setting) {
  return ReadRequiredPart(ZuaPart::Vsns, WritableBytesOf(setting));
}

teERROR_CODE CommDataFileLib_ReadZuaBnkl(BankList& list) {
  return ReadRequiredPart(ZuaPart::Bnkl, WritableBytesOf(list));
}

teERROR_CODE CommDataFileLib_ReadZuaSmry(tsSUMMARY& summary) {
  return ReadOptionalPart(ZuaPart::Smry, WritableBytesOf(summary));
}

teERROR_CODE CommDataFileLib_ReadZuaHsgm(tsHISTOGRAM& histogram) {
  return ReadOptionalPart(ZuaPart::Hsgm, WritableBytesOf(histogram));
}

teERROR_CODE CommDataFileLib_CopyZuaBank(tsBANK_SETTING_ALL& destination, int bank) {
  const ZuResult result = ReadBank(bank);
  const teERROR_CODE code = TakeIfFound(result, WritableBytesOf(destination));
  if (Found(result)) VersionInfo_StripUnsupported(context.info.setting_version, destination);
  return code;
}

teERROR_CODE CommDataFileLib_ReadMasterImage(int bank, tsMASTER_IMAGE& destination) {
  const ZuResult result = ReadBank(bank);
  if (result == ZuResult::Nothing) return teERROR_CODE::None;
  if (Found(result)) {
    const std::span master =
        Transfer(sizeof(tsBANK_SETTING_ALL))
            .subspan(offsetof(tsBANK_SETTING_ALL, sBankSettingCommon.sMasterImage), sizeof(destination));
    std::ranges::copy(master, WritableBytesOf(destination).begin());
  }
  return kBackup.Required(result);
}

teERROR_CODE CommDataFileLib_ReadZuaPlogElement(tuLOGGED_IMAGE& destination, size_t index) {
  if (index >= CommDataFileLib_GetPictureLogCount()) return teERROR_CODE::NoLoggedImage;
  return TakeIfFound(ZuFile_ReadElement(context, ZuaPart::Plog, index, Transfer(sizeof(destination))),
                     WritableBytesOf(destination));
}

teERROR_CODE CommDataFileLib_ReadPictureLogImage(size_t index, size_t history_entry) {
  if (index >= CommDataFileLib_GetPictureLogCount() || history_entry >= CommData_HistoryImages.size()) {
    return teERROR_CODE::NoLoggedImage;
  }
  DataChangeObserver_SetHistoryImageChanged(history_entry);
  const size_t size = archive::DescribedSize(teCOMM_DATA_ID::LoggedImage, sizeof(tuLOGGED_IMAGE));
  const ZuResult result = ZuFile_ReadElement(context, ZuaPart::Plog, index, Transfer(size));
  if (Found(result)) TakeTransfer(WritableBytesOf(CommData_HistoryImages[history_entry]).first(size));
  return ToErrorCode(result, kBackup.read_error);
}

teERROR_CODE CommDataFileLib_RestoreZuaVsss(RestoreStep step, bool take_all) {
  if (step == RestoreStep::OpenOnly) return kBackup.Required(ZuFile_OpenPart(context, ZuaPart::Vsss));
  CommLib_Base& sensor = CommLibIF_GetCurrent();
  tsVISIONSENSOR_SYSTEM_SETTING setting;
  teERROR_CODE code = sensor.GetVisionsensorSystemSetting();
  if (Succeeded(code)) code = CommDataFileLib_ReadZuaVsss(setting);
  if (Failed(code)) return kBackup.Check(code);

  if (step == RestoreStep::ToSensor && !take_all) {
    setting.sInOutSetting.byIoType = CommData_SystemSetting.sInOutSetting.byIoType;
    setting.sMachineName = CommData_SystemSetting.sMachineName;
  }
  CommData_SystemSetting = setting;
  return kBackup.Check(sensor.SetVisionsensorSystemSetting());
}

teERROR_CODE CommDataFileLib_RestoreZuaVsbsEntry(int bank) {
  CommLib_Base& sensor = CommLibIF_GetCurrent();
  teERROR_CODE code = sensor.GetBankSetting(bank);
  if (Succeeded(code)) code = CommDataFileLib_CopyZuaBank(CommData_CurrentBank, bank);
  if (Succeeded(code)) code = BankEntry(bank).size == 0 ? sensor.DeleteBankSetting(bank) : sensor.SetBankSetting(bank);
  return kBackup.Check(code);
}
