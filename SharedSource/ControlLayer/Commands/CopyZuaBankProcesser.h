// Copies a bank of the open backup file into the bank that the sensor runs, and has the sensor store it. It closes the
// file however it ends, and cannot be cancelled.

#pragma once

#include "SharedSource/ControlLayer/Commands/AsyncCommandProcesser.h"

class CopyZuaBankProcesser final : public AsyncCommandProcesserBase {
 public:
  CopyZuaBankProcesser();

  // The file must have `file_bank`.
  void SetBanks(int file_bank, int sensor_bank) {
    file_bank_ = file_bank;
    sensor_bank_ = sensor_bank;
  }

 private:
  // The front end is told these numbers.
  enum class Step { Read = 0, Send = 1, Store = 2, End = 3 };

  Result Begin() override;
  void Finish() override;
  bool IsExpectedMessage(const NoticeMessage& message) const override;
  void OnMessage(const NoticeMessage& message) override;
  void OnTimer() override;

  teERROR_CODE TakeStep();
  teERROR_CODE ReadBankFromFile();
  teERROR_CODE ReadSettingsBack() const;
  void NextStep();

  Step step_ = Step::Read;
  int file_bank_ = 0;
  int sensor_bank_ = 0;
};
