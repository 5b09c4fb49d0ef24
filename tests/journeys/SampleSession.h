// The steps of the example, for a C++ program that has loaded the built library. Each fails the test when it is
// refused.

#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/support/Files/TestFiles.h"
#include "tests/support/FrontEnd/FrontEnd.h"
#include "tests/support/Samples/Samples.h"

// The sample files must be in TempFolder().
class SampleSession : public FrontEnd {
 public:
  // Arguments go on with their deduced types, so callers cast where an export needs a certain
  // width. A refusal is recorded, but the test runs on.
  template <typename... Arguments>
  void Do(const std::string& function, Arguments... arguments) {
    EXPECT_EQ(Call(function, arguments...), 0) << function;
  }

  // Runs until the work that has just been started ends.
  void Finish(Notice done, Notice failed) {
    // Drops notices of earlier work. Otherwise a second Connect in one test would end at once on
    // the first one's Connected.
    ForgetNotices();
    // Waiting for either notice lets a failure end the wait too; the next line then reports it.
    EXPECT_TRUE(RunUntil([&] { return Has(done) || Has(failed); }));
    EXPECT_FALSE(Has(failed));
  }

  void Connect(std::u16string_view backup) {
    Do("qtxConnectSimulator", TempPath(backup).c_str());
    Finish(Notice::Connected, Notice::ConnectFailed);
  }

  // Needs a connection. The master picture comes first, then each tool, then the confirmation. It
  // ends with the log simulator started, so AppendToLog can follow directly.
  void Teach(uint8_t camera_kind) {
    Do("qtxChangeBank", 0);
    LoadImageFile(samples::kMaster.name);
    Do("qtxSetMaster__SWIG_0", &ignored_, kFromHistory, kHistoryEntry);
    for (const tsBANK_SETTING_VSA& tool : samples::Tools(camera_kind)) {
      // The export writes the new tool's number here, and the next two calls use it.
      int16_t vsa = -1;
      Do("qtxAddVsaSetting", uint32_t{tool.sRegisterSetting.bySensorType}, &vsa);
      Do("qtxSetActiveVsaNumber", int{vsa});
      Do("qtxSetVsaSetting", int{vsa}, &tool, /*part=*/0, /*send=*/0, &ignored_);
    }
    Do("qtxSendAllVsaSetting");
    Do("qtxConfirmBankSetting", 1);
    Finish(Notice::ConfirmBankDone, Notice::ConfirmBankFailed);
    Do("qtxStartLogSimulator");
  }

  // Replaces the history entry that Teach also uses, then adds it to the log.
  void AppendToLog(std::u16string_view name) {
    LoadImageFile(name);
    Do("qtxAddSimulatorLog__SWIG_0", LOG_IMAGE_MAX_NUM - 1, kFromHistory, kHistoryEntry);
  }

  void InspectLog() {
    Do("qtxRegressionSimulatorLogAll");
    Finish(Notice::RegressionAllDone, Notice::RegressionAllFailed);
  }

  // Leaves the draw mode at results, so a test that edits afterwards must set its own mode again.
  void DrawResult(platform::HostCanvas& canvas) {
    Do("qtxSetDrawMode", kResultMode);
    Do("qtxOnDraw", canvas.Handle());
  }

  // Returns the banks that it holds.
  uint32_t Backup(std::u16string_view name) {
    uint32_t banks = 0, counter = 0;
    int16_t pictures = 0;
    // The figures for the backup come from the library's own query.
    Do("qtxGetBackupDataInfo", &ignored_, &ignored_, &banks, &pictures, &counter);
    Do("qtxBackupSimulatorMemory__SWIG_0", TempPath(name).c_str(), banks, int{pictures}, counter, /*remember=*/0);
    Finish(Notice::BackupDone, Notice::BackupFailed);
    return banks;
  }

  void Restore(std::u16string_view name, uint32_t banks) {
    Do("qtxRecoverSimulatorMemory", TempPath(name).c_str(), banks);
    Finish(Notice::RestoreDone, Notice::RestoreFailed);
  }

  // An error that a test provokes on purpose must be popped before this.
  void ExpectNoErrors() {
    for (const char* function : {"qtxPopError", "qtxPopDisconnectedError"}) {
      uint32_t code = 0;
      Do(function, &code);
      EXPECT_EQ(code, 0u) << function;
    }
  }

 private:
  static constexpr uint32_t kResultMode = 37;
  static constexpr uint32_t kFromHistory = 3;
  static constexpr int kHistoryEntry = 0;

  // The name comes without its extension.
  void LoadImageFile(std::u16string_view name) {
    Do("qtxLoadImageFile", (TempPath(name) + u".zup").c_str(), kHistoryEntry, nullptr, 0, &ignored_);
  }

  // Takes outputs that no step looks at. One call may pass it more than once.
  uint32_t ignored_ = 0;
};
