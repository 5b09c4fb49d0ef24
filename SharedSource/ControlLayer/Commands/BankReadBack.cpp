#include "SharedSource/ControlLayer/Commands/BankReadBack.h"

#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/SensorQueries.h"

teERROR_CODE ReadBankBack(int bank) {
  teERROR_CODE code = Sensor().GetBankSetting(bank);
  if (Succeeded(code) && HasMasterImage()) {
    code = Sensor().GetOutlineInfo(true, 0);
    if (Succeeded(code)) code = Sensor().GetOutlineInfoBinary();
  }
  return code;
}
