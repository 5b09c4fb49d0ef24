#include "SharedSource/ControlLayer/Commands/BankReadBack.h"

#include "SharedSource/ControlLayer/CorvaneImpl.h"
#include "SharedSource/ControlLayer/Guards.h"
#include "SharedSource/ControlLayer/SensorQueries.h"
#include "SharedSource/ControlLayer/VsaDrawCtrl.h"

teERROR_CODE ReadBankBack(int bank) {
  teERROR_CODE code = Sensor().GetBankSetting(bank);
  if (Succeeded(code) && HasMasterImage()) {
    code = Sensor().GetOutlineInfo(true, 0);
    if (Succeeded(code)) code = Sensor().GetOutlineInfoBinary();
  }

  // Other banks have passed through the model, so no edit that was open before them goes on.
  Controller().DrawControl().FollowBankSwitch(bank);
  return code;
}
