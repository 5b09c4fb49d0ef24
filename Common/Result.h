// What a control function, or a drawing service behind one, tells the front end. The reason for a refusal by the sensor
// is a teERROR_CODE, which the front end finds in the error queues.

#pragma once

#include <cstdint>

enum class Result : int32_t {
  Ok = 0,
  InvalidArgument = 1,
  NotAllowed = 2,      // Not in this state or drawing mode, or not while an asynchronous command runs.
  TransferFailed = 3,  // Only from the few functions that close the link themselves.
  NotConnected = 4,    // Also when the link was lost during the call.
  Refused = 6,         // By the sensor, or by the operation itself.
  NotStored = 7,       // The settings store could not be written.

  NothingChanged = Refused,  // As the drawing services mean it.
};

constexpr bool Failed(Result result) { return result != Result::Ok; }
