// The two commands that write a backup file, one part, bank or picture for each BackupStep notice: that of a sensor's
// whole memory, and the reduced one that holds only the library's own logs.
//
// The file is written and verified under a temporary name. However a command ends before that is done, the old file
// stays, and nothing else is left on the disk.

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "SharedSource/ControlLayer/Commands/AsyncCommandProcesser.h"

// The wParam of BackupProgress. Bank and Picture come with the number saved so far.
enum class BackupItem : uint32_t {
  Bank = 0,
  BanksDone = 1,
  SettingsDone = 2,
  Picture = 3,
  PicturesDone = 4,
  LogsDone = 5,
  Verified = 6,
};

// That of a file which has the packet logs appended, and so does not open as a backup.
inline constexpr std::u16string_view kDiagnosticExtension = u".dat";

class BackupProcesserBase : public AsyncCommandProcesserBase {
 protected:
  enum class PacketLog { None, AsLastRead, FromSensor };

  void Finish() override;
  void Reset() override;
  bool IsExpectedMessage(const NoticeMessage& message) const override;

  // Creates the file's folder, the companion that keeps the packet log, and the file; then posts the first step.
  Result PrepareFile(std::u16string_view path, PacketLog packet_log);

  // Lets the file replace its target if `verify` accepts it.
  teERROR_CODE CommitFile(teERROR_CODE (*verify)(std::u16string_view path));

  bool has_companion() const { return has_companion_; }

  // Does nothing for a file without a companion.
  teERROR_CODE AppendPacketLogs();

  // FinishIfFailed with BackupFailed.
  [[nodiscard]] bool FailIfRejected(teERROR_CODE code) { return FinishIfFailed(code, Notice::BackupFailed); }

  void AbandonFile();

 private:
  std::u16string path_;
  bool file_open_ = false;
  bool has_companion_ = false;
};

struct BackupRequest {
  std::u16string path;
  uint32_t bank_mask = 0;
  uint16_t picture_count = 0;
  uint32_t setting_counter = 0;   // The sensor's dwAnySettingChangeCounter, which must still hold at the end.
  bool reset_statistics = false;  // Saves the summary and the histogram as reset, and then resets the data model's.
};

// Every bank passes through CommData_CurrentBank, so the running one is read back at the end.
class BackupCameraMemoryProcesser final : public BackupProcesserBase {
 public:
  BackupCameraMemoryProcesser();

  void SetParameter(const BackupRequest& request) { request_ = request; }

 private:
  // What one step has done. A row without a count has one element.
  struct Outcome {
    teERROR_CODE code;
    int element_count = 1;
    std::optional<BackupItem> saved = std::nullopt;
  };

  enum class Action;
  struct Row;
  static const Row kRows[];

  Result Begin() override;
  void Finish() override;
  Result Cancel() override;
  void OnMessage(const NoticeMessage& message) override;
  void OnTimer() override;

  Outcome Perform(Action action);
  Outcome WriteBank() const;
  Outcome WritePicture() const;
  teERROR_CODE WriteStatistics() const;
  teERROR_CODE CheckSettingCounter();
  void ScheduleNextStep();
  void Complete();

  BackupRequest request_;
  size_t row_ = 0;
  int element_ = 0;
  int saved_in_row_ = 0;
  uint32_t steps_ = 0;
};

// For when no sensor is connected.
class BackupMonitorMemoryProcesser final : public BackupProcesserBase {
 public:
  void SetPath(std::u16string_view path) { target_ = path; }

 private:
  Result Begin() override;
  void OnMessage(const NoticeMessage& message) override;

  std::u16string target_;
  size_t row_ = 0;
};

// Tells the sensor how it was reached, and so finds out whether it still answers.
teERROR_CODE CheckSensorAnswers();
