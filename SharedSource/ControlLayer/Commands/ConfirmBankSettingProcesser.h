// Has the sensor write one bank to its flash, or go back to what the flash holds. Either takes several seconds.

#pragma once

#include "Common/Notice.h"
#include "SharedSource/ControlLayer/Commands/AsyncCommandProcesser.h"
#include "SharedSource/DataIO/Link/CommandCodes.h"

struct BankConfirmation {
  int bank = 0;
  ConfirmMode mode = ConfirmMode::Store;
  bool reread = false;    // The running bank is read again after storing too, not only after going back.
  bool erase = false;     // The bank has been deleted.
  bool replaced = false;  // Another bank has been copied over it.
  Notice done = Notice::ConfirmBankDone;
  Notice failed = Notice::ConfirmBankFailed;  // With the error code.
};

// Does not start, with NotAllowed, for a number that is no bank's.
class ConfirmBankSettingProcesser final : public AsyncCommandProcesserBase {
 public:
  ConfirmBankSettingProcesser() { SetPauseMonitoring(true); }

  void SetConfirmation(const BankConfirmation& confirmation) { confirmation_ = confirmation; }

 private:
  Result Begin() override;
  void OnTimer() override;

  teERROR_CODE RereadIfChanged() const;

  BankConfirmation confirmation_;
};
