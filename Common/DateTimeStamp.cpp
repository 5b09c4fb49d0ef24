/*
 * Reads the local clock once, so that all fields belong to one moment, and narrows each to a byte.
 */
#include "Common/DateTimeStamp.h"

#include <cstdint>

#include "Platform/Clock.h"

teERROR_CODE GUILibIF_GetDateTimeStamp(tsRTC_TIME& stamp) {
  stamp = {};
  const auto now = platform::GetClock().LocalNow();
  if (!now) return teERROR_CODE::LocalTimeUnavailable;
  // 2024 becomes 24, and a byte reaches up to 2255.
  stamp.byYear = static_cast<uint8_t>(now->year - kFirstYear);
  stamp.byMonth = static_cast<uint8_t>(now->month);
  stamp.byDay = static_cast<uint8_t>(now->day);
  stamp.byHounr = static_cast<uint8_t>(now->hour);
  stamp.byMinute = static_cast<uint8_t>(now->minute);
  stamp.bySecond = static_cast<uint8_t>(now->second);
  return teERROR_CODE::None;
}
