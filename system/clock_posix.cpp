// The clock's text of a date, through the C library's thread-safe ctime_r.
#include "system/clock.h"

std::string ctime_text(time_t t) {
  char buffer[32] = {};
  if (ctime_r(&t, buffer) == nullptr) return "??? ??? ?? ??:??:?? ????\n";
  return buffer;
}
