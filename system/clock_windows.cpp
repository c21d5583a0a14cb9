// The clock's text of a date, through the C runtime's ctime_s (the same 26 characters as
// ctime_r's, "Www Mmm dd hh:mm:ss yyyy\n").
#include "system/clock.h"

std::string ctime_text(time_t t) {
  char buffer[32] = {};
  if (ctime_s(buffer, sizeof buffer, &t) != 0) return "??? ??? ?? ??:??:?? ????\n";
  return buffer;
}
