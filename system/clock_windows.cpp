// The clock's text of a date on Windows. The C runtime's ctime_s pads the day of the month with
// a zero ("Jan 01"), where the C standard's form, and so ctime_r's and every pi.log line's,
// pads it with a blank ("Jan  1"): the text is made here in the standard's form from the local
// time that localtime_s gives.
#include <cstdio>
#include <ctime>

#include "system/clock.h"

std::string ctime_text(time_t t) {
  static const char days[7][4] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char months[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::tm local{};
  if (localtime_s(&local, &t) != 0 || local.tm_wday < 0 || local.tm_wday > 6 ||
      local.tm_mon < 0 || local.tm_mon > 11)
    return "??? ??? ?? ??:??:?? ????\n";
  char buffer[64] = {};
  std::snprintf(buffer, sizeof buffer, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", days[local.tm_wday],
                months[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                1900 + local.tm_year);
  return buffer;
}
