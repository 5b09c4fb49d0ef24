// A sensor that only keeps what a backup holds, and notes what is sent to it.

#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Common/Bytes.h"
#include "SharedSource/CommLibImpl/CommLibIF.h"
#include "SharedSource/DataIO/Archive/CommDataFileLib.h"

// Stands in for the sensor behind the CommLib_Base interface. Settings travel through the CommData
// globals: a getter fills them from the members here, and a setter copies them back. Tests fill
// the public members beforehand and read `received` afterwards.
class BankSensor : public CommLib_Base {
 public:
  // Makes a new one the current sensor.
  static BankSensor& Install() {
    // Ownership goes to the library, so the returned reference is good only while this sensor
    // stays installed.
    CommLibIF_SetSimulator(std::make_unique<BankSensor>());
    return static_cast<BankSensor&>(CommLibIF_GetCurrent());
  }

  teERROR_CODE GetBankEnableFlag(uint32_t& bank_mask) override {
    bank_mask = 0;
    // Bank numbers must be below 32 for the shift. Banks 0 and 3 give the mask 9.
    for (const auto& [number, bank] : banks) bank_mask |= 1u << number;
    return teERROR_CODE::None;
  }
  teERROR_CODE GetBankSetting(int bank, tsBANK_SETTING_ALL*) override {
    // The answer lands in CommData_CurrentBank; the pointer argument is not used. Asking
    // `contains` first keeps a mere read from creating the bank, which would then show up in the
    // enable mask and in the backup. The global is filled even when `bank_error` reports a
    // failure.
    banks.contains(bank) ? Copy(CommData_CurrentBank, banks[bank]) : Clear(CommData_CurrentBank);
    return bank_error;
  }
  teERROR_CODE SetBankSetting(int bank) override {
    // Creates the bank if it is not there yet.
    Copy(banks[bank], CommData_CurrentBank);
    return Note("set " + std::to_string(bank));
  }
  teERROR_CODE DeleteBankSetting(int bank) override {
    banks.erase(bank);
    return Note("delete " + std::to_string(bank));
  }
  teERROR_CODE GetVisionsensorSystemSetting() override {
    CommData_SystemSetting = system;
    return teERROR_CODE::None;
  }
  teERROR_CODE SetVisionsensorSystemSetting() override {
    system = CommData_SystemSetting;
    return Note("system");
  }
  teERROR_CODE GetPictureLogCount(uint16_t& count) override {
    count = picture_count;
    return teERROR_CODE::None;
  }
  teERROR_CODE GetPictureLogImage(Timing, uint16_t log_number, int entry) override {
    // The default of -1 matches no log number, because the unsigned 16-bit number is compared as
    // an int.
    if (log_number == missing_picture) return teERROR_CODE::NoLoggedImage;
    CommData_HistoryImages[entry].sLoggedImageMono.wLogNo = log_number;
    return teERROR_CODE::None;
  }
  teERROR_CODE GetBankList(bool, int) override { return teERROR_CODE::None; }
  teERROR_CODE GetSystemLogNew() override { return teERROR_CODE::None; }
  bool IsSimulator() const override { return true; }

  // Writes every part in the order of the backup command, and stops at the first failure.
  teERROR_CODE BackUp(std::u16string_view path, const FileVerifier& verify) {
    teERROR_CODE code = CommDataFileLib_CreateZuaFile(path);
    // Runs a step only while no earlier one has failed, so the first error code survives to the
    // end and the calls below need no checks of their own.
    const auto then = [&](auto step, auto... arguments) {
      if (Succeeded(code)) code = step(arguments...);
    };
    if (!banks.empty()) then(CommDataFileLib_BeginZuaVsbs);
    // The map is sorted, so banks are written in ascending order of their numbers. Without banks,
    // the whole section is left out, its begin and end included.
    for (const auto& [number, bank] : banks) then(CommDataFileLib_WriteZuaVsbsEntry, number);
    if (!banks.empty()) then(CommDataFileLib_EndZuaVsbs);
    for (auto step : {CommDataFileLib_WriteZuaVsss, CommDataFileLib_WriteZuaVsns, CommDataFileLib_WriteZuaSmryHsgm}) {
      then(step);
    }
    if (picture_count > 0) then(CommDataFileLib_BeginZuaPlog);
    for (uint16_t log_number = 0; log_number < picture_count; ++log_number) {
      then(CommDataFileLib_WriteZuaPlogElement, log_number);
      // A picture missing from the log is passed over. Left in place, the code would make `then`
      // skip the remaining pictures and sections.
      if (code == teERROR_CODE::NoLoggedImage) code = teERROR_CODE::None;
    }
    if (picture_count > 0) then(CommDataFileLib_EndZuaPlog);
    for (auto step : {CommDataFileLib_WriteZuaMnv, CommDataFileLib_WriteZuaBnkl, CommDataFileLib_WriteZuaClog,
                      CommDataFileLib_WriteZuaVssl, CommDataFileLib_WriteZuaMsel}) {
      then(step);
    }
    bool file_open = true;
    // After a failure the finishing step is not run, and `verify` is not passed on.
    return Failed(code) ? code : CommDataFileLib_FinishZuaFile(file_open, verify);
  }

  std::map<int, tsBANK_SETTING_ALL> banks;
  tsVISIONSENSOR_SYSTEM_SETTING system{};
  uint16_t picture_count = 0;
  int missing_picture = -1;
  teERROR_CODE bank_error = teERROR_CODE::None;
  std::vector<std::string> received;

 private:
  // Records the commands that change something, in the order of their arrival, and reports
  // success.
  teERROR_CODE Note(std::string command) {
    received.push_back(std::move(command));
    return teERROR_CODE::None;
  }
};
