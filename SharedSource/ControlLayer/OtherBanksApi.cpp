/*
 * Reads banks of the sensor into a cache, and banks or master images out of a backup file, to show
 * them, put them into the history or copy them to the sensor. The cache belongs to one value of
 * the sensor's setting-change counter: it is emptied when the counter has moved, and a bank enters
 * it from the sensor only if the counter stood still during the read. File functions open the
 * file, use its bank list and bank mask, and close it, except that a started copy leaves it open
 * for its command.
 */
#include "SharedSource/ControlLayer/OtherBanksApi.h"

#include <bit>
#include <memory>
#include <utility>

#include "Common/Bytes.h"
#include "SharedSource/ControlLayer/BackupFileUse.h"
#include "SharedSource/ControlLayer/BankApi.h"
#include "SharedSource/ControlLayer/Commands/CopyZuaBankProcesser.h"
#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/FileOutcomes.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/TunedVsa.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"
#include "SharedSource/DataIO/Draw/DrawCoreThumbnail.h"
#include "SharedSource/DataIO/Model/BankStores.h"
#include "SharedSource/DataIO/Model/DataChangeObserver.h"
#include "SharedSource/DataIO/Model/ImageSet.h"

namespace {

constexpr int kBankReadTries = 3;

// The sensor's dwAnySettingChangeCounter that the cached banks belong to.
uint32_t bank_cache_counter = 0;

// Empties the cache if the sensor's settings have changed since it was filled.
Result CheckBankCache() {
  tsSETTING_CHANGE_INFO info = {};
  const Result result = Report(Sensor().GetSettingChangeInfo(info));
  const uint32_t counter = info.dwAnySettingChangeCounter;
  // The result is tested first, so that a failed query does not replace the stored counter.
  // Example: the cache was filled at 7 and the sensor reports 8. The exchange stores 8 and returns
  // 7, so the cache is emptied; at the next call 8 meets 8 and the entries stay.
  if (!Failed(result) && std::exchange(bank_cache_counter, counter) != counter) Clear(GUIData_BankCache);
  return result;
}

// A bank counts only if the settings stood still while it was read.
Result FillCacheEntry(int bank) {
  tsBANK_CACHE& entry = GUIData_BankCache[bank];
  // An entry that is already valid is used without a read, so CheckBankCache must have run just
  // before.
  for (int tries = 0; tries < kBankReadTries && !entry.valid; ++tries) {
    const uint32_t counter_before = bank_cache_counter;
    Result result = Report(Sensor().GetBankSetting(bank, &entry.bank));
    if (!Failed(result)) result = CheckBankCache();
    if (Failed(result)) return result;
    // Example: the counter was 5 before the read and is 6 after it. CheckBankCache has then
    // emptied the whole cache, this entry included, so it stays invalid and is read again. After
    // the third such try the result is Refused.
    entry.valid = bank_cache_counter == counter_before;
  }
  return entry.valid ? Result::Ok : Result::Refused;
}

void ShowCachedBank(int bank) {
  GUIData_ViewState.selected_bank = static_cast<uint8_t>(bank);
  Controller().ValidateTempBankActiveVsa(bank);
}

void ShowRunningBank() {
  const uint8_t bank = RunningBankNumber();
  // Without a running bank the view stays as it is.
  if (!IsBankSlot(bank)) return;
  // The model already holds the running bank, so its entry becomes valid without a request to the
  // sensor.
  Copy(GUIData_BankCache[bank].bank, CommData_CurrentBank);
  GUIData_BankCache[bank].valid = true;
  ShowCachedBank(bank);
}

// Leaves the file open on success.
teERROR_CODE OpenBankList(const char16_t* path, BankList& list, std::span<char16_t> model_name = {}) {
  const teERROR_CODE code = CommDataFileLib_OpenZuaFile(path, /*reset=*/false, /*with_picture_log=*/false, model_name);
  return Failed(code) ? code : CommDataFileLib_ReadZuaBnkl(list);
}

// The mask is that of the opened file, so this makes sense only after opening. Example: mask 5 has
// banks 0 and 2, but not bank 1.
bool BackupHasBank(int bank) { return (CommDataFileLib_GetBankMask() >> bank) & 1; }

Result ReportFile(teERROR_CODE code, uint32_t& detail) {
  // Touches `detail` only on failure. Callers therefore preset it to Other, which remains when
  // something other than the file is the cause, and set Ok themselves.
  if (Failed(code)) detail = static_cast<uint32_t>(MapFileErrorToResult(code));
  return Report(code);
}

void StoreMasterInHistory(const tsMASTER_IMAGE_SET& master, int bank, int index) {
  tuLOGGED_IMAGE& entry = CommData_HistoryImages[index];
  Clear(entry);
  if (CommData_IsColorSensor()) {
    Copy(entry.sLoggedImageColor.sImageSetColor.uColor, master.uColor);
    Copy(entry.sLoggedImageColor.sImageSetColor.uMono, master.uMono);
  } else {
    Copy(entry.sLoggedImageMono.sImageSetMono.uMono, master.uMono);
  }
  entry.sLoggedImageMono.sImageSetMono.sArea = kWholeImageArea;
  entry.sLoggedImageMono.byEnable = entry.sLoggedImageMono.byAttr = true;

  tsVSA_RUNNING_INFO& result = LoggedResultOf(entry);
  result.byActiveBankNo = static_cast<uint8_t>(bank);
  // The name comes from ArchiveBankList, which qtxLoadMasterImage must have filled from the same
  // file before.
  result.sSettingInfo.sBankName = ArchiveBankList[bank].sBankName;
  DataChangeObserver_SetHistoryImageChanged(index);
}

Result LoadMastersOfOpenBackup(int entry, uint32_t bank_mask) {
  const auto master = std::make_unique<tsMASTER_IMAGE>();
  // The entry number advances only for chosen banks. Example: first entry 3 and mask 10 put bank 1
  // into entry 3 and bank 3 into entry 4. Entries written before a failure stay in the history.
  for (int bank = 0; bank < BANK_MAX_NUM; ++bank) {
    if (!((bank_mask >> bank) & 1)) continue;
    const Result result =
        Report(BackupHasBank(bank) ? CommDataFileLib_ReadMasterImage(bank, *master) : teERROR_CODE::FilePartMissing);
    if (Failed(result)) return result;
    if (RecordError(entry >= kHistoryImageCount)) return Result::NotAllowed;
    StoreMasterInHistory(master->sMasterImageSet, bank, entry++);
  }
  return Result::Ok;
}

Result StartCopyFromOpenBackup(int16_t file_bank, int16_t sensor_bank, uint32_t& detail) {
  // Tested before the bank change, so that a file without this bank leaves the sensor alone.
  if (!BackupHasBank(file_bank)) return ReportFile(teERROR_CODE::FilePartMissing, detail);
  // The switch back to a tuning run's bank must not be followed by writing over it.
  if (RecordError(IsTuningRunOpen())) return Result::NotAllowed;
  if (const Result result = qtxChangeBank(sensor_bank); Failed(result)) return result;
  // The copy replaces this bank on the sensor, so its cached content must not be shown again.
  GUIData_ClearBankCache(sensor_bank);

  auto& command = Controller().Command<CopyZuaBankProcesser>();
  command.SetBanks(file_bank, sensor_bank);
  return Controller().StartAsyncProcess(command);
}

}  // namespace

Result qtxSelectBank(int16_t bank) {
  if (RecordError(!IsValidBankIndex(bank))) return Result::InvalidArgument;
  if (const auto refusal = RequireIdle(StateSet::RunOrSetting)) return *refusal;
  // FillCacheEntry trusts valid entries and takes the stored counter as its starting point, so
  // both have to be current first.
  if (const Result result = CheckBankCache(); Failed(result)) return result;

  const Result result = FillCacheEntry(bank);
  if (Failed(result)) {
    // A failed read may have left part of a bank in the entry.
    GUIData_ClearBankCache(bank);
    ShowRunningBank();
  } else {
    ShowCachedBank(bank);
  }
  return result;
}

Result qtxGetZuaBankList(const char16_t* path, char16_t* model_name, int16_t capacity, uint32_t* detail) {
  const auto name = ModelNameBuffer(model_name, capacity);
  if (RecordError(!path || !detail || !name)) return Result::InvalidArgument;
  *detail = static_cast<uint32_t>(FileResult::Other);
  if (const auto refusal = RequireNoCommand()) return *refusal;

  teERROR_CODE code = OpenBankList(path, GUIData_ZuaBankList, *name);
  // Closing can fail too, and then its code decides the result.
  if (Succeeded(code)) code = CommDataFileLib_CloseZuaFile();
  if (Failed(code)) return ReportFile(code, *detail);

  for (tsBANK_LIST& entry : GUIData_ZuaBankList) {
    DrawCore_MaskBankThumbnail(SensorCameraKind(), entry);
  }
  *detail = static_cast<uint32_t>(FileResult::Ok);
  return Result::Ok;
}

Result qtxCopyZuaBankToCommBank(const char16_t* path, int16_t file_bank, int16_t sensor_bank, char16_t* model_name,
                                int16_t capacity, uint32_t* detail) {
  const auto name = ModelNameBuffer(model_name, capacity);
  if (RecordError(!path || !detail || !name || !IsValidBankIndex(file_bank) || !IsValidBankIndex(sensor_bank))) {
    return Result::InvalidArgument;
  }
  *detail = static_cast<uint32_t>(FileResult::Other);
  if (const auto refusal = RequireIdle(StateSet::Setting)) return *refusal;

  // From here on, a failure closes the file, while success leaves it to the command. Ok in
  // `detail` means only that the copy has started.
  Result result = ReportFile(CommDataFileLib_OpenZuaFileForBankCopy(path, *name), *detail);
  if (!Failed(result)) result = StartCopyFromOpenBackup(file_bank, sensor_bank, *detail);
  if (Failed(result)) {
    CommDataFileLib_CloseZuaFile();
  } else {
    *detail = static_cast<uint32_t>(FileResult::Ok);
  }
  return result;
}

Result qtxGetMasterCountFromFile(const char16_t* path, uint16_t* count, uint32_t* bank_mask) {
  if (RecordError(!path || !count || !bank_mask)) return Result::InvalidArgument;
  *count = 0;
  *bank_mask = 0;
  // The file library's calls take no handle, so opening another file here would get in the way of
  // a command that is using one.
  if (RecordError(IsBackupFileInUse())) return Result::NotAllowed;

  // A list of its own keeps the lists for the view and for the history unchanged.
  const auto list = std::make_unique<BankList>();
  if (const Result result = Report(OpenBankList(path, *list)); Failed(result)) return result;
  for (int bank = 0; bank < BANK_MAX_NUM; ++bank) {
    // A bank counts if the file has it and its list entry is enabled. Example: banks 0, 3 and 5
    // are present but 3 is not enabled, so the mask is 1 + 32 = 33 and the count 2.
    if (BackupHasBank(bank) && (*list)[bank].byEnable) *bank_mask |= 1u << bank;
  }
  *count = static_cast<uint16_t>(std::popcount(*bank_mask));
  CommDataFileLib_CloseZuaFile();
  return Result::Ok;
}

Result qtxLoadMasterImage(const char16_t* path, uint16_t first_entry, uint32_t bank_mask) {
  if (RecordError(!path || first_entry >= kHistoryImageCount)) return Result::InvalidArgument;
  if (RecordError(IsBackupFileInUse())) return Result::NotAllowed;
  Result result = Report(OpenBankList(path, ArchiveBankList));
  if (!Failed(result)) result = LoadMastersOfOpenBackup(first_entry, bank_mask);
  CommDataFileLib_CloseZuaFile();
  return result;
}
