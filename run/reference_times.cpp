/*
 * Gives each size's reference seconds as short and long text.
 */
#include "run/reference_times.h"

#include <cmath>

#include "text/format_text.h"

const double reference_seconds[size_count] = {
    0.02, 0.03, 0.04, 0.07, 0.10, 0.18, 0.38, 0.74, 1.84, 3.47, 7.86, 16.74, 36.83, 82, 178,
};

std::string reference_time_short(int k) {
  const double s = reference_seconds[k];
  if (s < 0.095) return format_text("%.2f s", s);
  if (s < 9.95) return format_text("%.1f s", s);
  return format_text("%.0f s", s);
}

std::string reference_time_long(int k) {
  const double s = reference_seconds[k];
  if (s < 59.995) return format_text("%.2f s", s);
  const long whole = std::lround(s);
  // For example, 82 s prints as "1 min 22 s" and 178 s as "2 min 58 s".
  return format_text("%ld min %02ld s", whole / 60, whole % 60);
}
