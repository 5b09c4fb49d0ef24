// Where the monitoring cycle stands. One request is in flight at a time; its reply arms the short cyclic timer once the
// front end has shown the last picture; the tick makes the reply's data current and sends the next request.

#pragma once

#include <cstdint>

#include "Common/Records/Monitor.h"
#include "SharedSource/ControlLayer/ReplyTimeRing.h"

// What is known of the latest reply. Stopping the cycle forgets it.
struct MonitorProgress {
  bool request_outstanding = false;
  uint8_t reply_flags = 0;  // The MonitorMask of what the idle halves hold; 0 until a reply has come.
  bool reply_had_data = false;
  bool redraw_due = false;
  bool previous_redraw_due = false;
  bool banks_reread = false;  // On the latest tick; only the system log looks.
  bool display_acknowledged = true;
  bool next_cycle_armed = false;
};

struct MonitorCycle {
  bool image_held = false;
  bool paused = false;

  // The bank settings would not read back consistently, so every tick tries again.
  bool bank_settings_stale = false;

  // The sensor's counters that the PC's copies of its settings correspond to.
  tsSETTING_CHANGE_INFO counters = {};

  // A change was seen but not read, so the next tick does it. Each request forgets the counters that told of it.
  bool bank_read_due = false;
  bool system_read_due = false;

  uint32_t request_tick = 0;
  MonitorProgress progress;
  ReplyTimeRing reply_times;
};
