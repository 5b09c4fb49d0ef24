#include "SharedSource/ControlLayer/Timestamp.h"

#include "Common/DateTimeStamp.h"
#include "Platform/Clock.h"

std::u16string FormatDigits(size_t count, uint32_t value) {
  std::u16string digits(count, u'0');
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit, value /= 10) *digit += value % 10;
  return digits;
}

teERROR_CODE FormatTimestamp(std::u16string& text) {
  const auto now = platform::GetClock().LocalNow();
  if (!now) return teERROR_CODE::Internal;

  // The sensor's clock keeps the year in one byte, and names agree with the stamps inside the files.
  const int year = kFirstYear + static_cast<uint8_t>(now->year - kFirstYear);
  text = FormatDigits(4, year) + FormatDigits(2, now->month) + FormatDigits(2, now->day) + u'_' +
         FormatDigits(2, now->hour) + FormatDigits(2, now->minute) + FormatDigits(2, now->second);
  return teERROR_CODE::None;
}
