// A live setting is queued without waiting, so the sensor's verdict comes later, with the completion. Meanwhile the
// model shows the newest value. Should the sensor refuse that one, the model takes back the value that the sensor
// still holds, so that no later send of the whole bank or system setting pushes the refused value again.

#pragma once

#include "Common/ErrorDef.h"
#include "SharedSource/DataIO/Link/CommandCodes.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"

// One change of a live setting: made before the model changes, it notes what the sensor holds.
class LiveChange {
 public:
  // A threshold names its tool.
  explicit LiveChange(teCOMMAND_CODE command, int vsa = 0);

  // Passes on the code of queuing the change, which with success awaits the sensor's verdict.
  teERROR_CODE Queued(teERROR_CODE code) const;

 private:
  teCOMMAND_CODE command_;
  int vsa_;
  CommandParameters before_;
};

// Takes the verdict of the sensor on a live change; other completions pass unnoticed.
void LiveSettings_OnCompletion(const tsASYNC_COMPLETION& completion);

// A whole send of the bank or system setting that the sensor has taken carries the model's newest values, so the
// sensor now holds these whatever the verdict on an earlier live change says. The number is the link's for the request.
void LiveSettings_OnTaken(const tsCOMMAND_REQUEST& request, uint32_t number);

// For the end of a connection, after which no verdict comes.
void LiveSettings_Forget();
