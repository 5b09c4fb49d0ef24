// The control functions for the sensor's banks. Unless said otherwise they need a setting state and no running command.
// While a tuning run is open (TuningApi.h), the running bank lacks its other tools in the sensor, so a switch, storing
// it, copying from or into it, renaming or deleting it are NotAllowed; going back to the stored bank is not. Where the
// sensor has switched to another bank by itself, the run's bank is kept the same way, and the one switch taken is
// qtxChangeBank back to it.
//
// Those that store a bank in the sensor's flash return once the storing has begun, and it ends with the notice that is
// named here, or with the matching failure notice and the error code. A failure before that is only returned.

#pragma once

#include <cstdint>

#include "Common/Result.h"

// Reads the list of all banks, and the running bank with its outlines.
Result qtxGetBankList();
Result qtxGetBankSetting();

// Makes this the running bank, also after a power cut, and reads it. A failure after the switch does not switch back.
Result qtxChangeBank(int16_t bank);

// CopyBankDone, RenameBankDone and DeleteBankDone. A name is cut to 16 characters.
Result qtxCopyBank(int16_t source, int16_t destination);
Result qtxSetBankName(int16_t bank, const char16_t* name);
Result qtxDeleteBank(int16_t bank);

// Stores the running bank, or else goes back to the stored one and reads it. ConfirmBankDone.
Result qtxConfirmBankSetting(bool store);

// Stores every configured bank, and waits until that is done.
Result qtxConfirmBankSettingOnlyFlash();

// Keeps a copy of the running bank on the PC, and compares the bank with it. Both work in any state.
Result qtxBackupBankSetting();
Result qtxCompareBankSetting(uint32_t* differs);

// Goes back to that copy: one tool of it, or for a negative `tool` the whole bank. NotAllowed when none was taken, or
// only before any bank had been read. RecoverBankDone, which without `store` is posted at once.
Result qtxRecoverBankSetting(bool store, int16_t tool = -1);

// Whether the inputs select the bank, and whether one focus position serves all banks. Stored at once.
Result qtxSetChangeBankSetting(bool external_switch, bool common_focus);
