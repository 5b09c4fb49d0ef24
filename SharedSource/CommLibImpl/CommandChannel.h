// The way by which requests reach a sensor.

#pragma once

#include "Common/ErrorDef.h"
#include "SharedSource/DataIO/Link/TcpCommTask.h"

class CommandChannel {
 public:
  // Returns when the response has been stored, or the request has failed.
  virtual tsSYNC_RESULT Exchange(const tsCOMMAND_REQUEST& request) = 0;

  // Returns at once, and a completion follows. A later request of the same kind may take this one's place.
  virtual teERROR_CODE PostReplacing(const tsCOMMAND_REQUEST& request) = 0;

 protected:
  ~CommandChannel() = default;
};
