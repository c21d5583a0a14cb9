/*
 * Turns counts of seconds into clock texts. format_elapsed splits them into hours and two-digit
 * fields, and elapsed_line feeds those to a format. The clock lines show either the time left or
 * an estimating text, or, for a stopped clock, a two-decimal time under a minute and whole seconds
 * past it.
 */
#include "text/elapsed.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "text/format_text.h"

namespace {

// The text of 0 … 59 as two digits: a "0" in front of a single digit.
void two_digits(int32_t v, char out[3]) {
  // v is 0…59, so v / 10 is a single digit: 7 gives "07".
  out[0] = static_cast<char>('0' + v / 10);
  out[1] = static_cast<char>('0' + v % 10);
  out[2] = '\0';
}

}  // namespace

ElapsedText format_elapsed(int32_t s) {
  if (s < 0) s = 0;
  ElapsedText t;
  // For 3725 s: hours 1, r 125, minutes "02", seconds "05".
  t.hours = s / 3600;
  const int32_t r = s % 3600;
  two_digits(r / 60, t.minutes);
  two_digits(r % 60, t.seconds);
  return t;
}

std::string elapsed_line(const char* format, int32_t s, int32_t pass) {
  const ElapsedText t = format_elapsed(s);
  return format_text(format, t.hours, t.minutes, t.seconds, pass);
}

std::string hundredths_text(double s) {
  // A little over the product: 0.29 · 100 is 28.999… in binary.
  const long cents = s > 0 ? static_cast<long>(std::floor(s * 100.0 + 1e-7)) : 0;
  char text[32];
  // Cents 53 print as "0.53", and %02ld keeps 5 cents as "0.05".
  std::snprintf(text, sizeof text, "%ld.%02ld", cents / 100, cents % 100);
  return text;
}

std::string clock_line(const char* elapsed_format, int32_t elapsed, const char* left_format,
                       const char* estimating, int32_t left) {
  return elapsed_line(elapsed_format, elapsed) +
         (left < 0 ? std::string(estimating) : elapsed_line(left_format, left));
}

std::string stopped_clock_line(const char* seconds_format, const char* elapsed_format,
                               double seconds) {
  if (seconds < 60.0) return format_text(seconds_format, hundredths_text(seconds).c_str());
  // Seconds beyond the int32_t range are clamped to its maximum before the cast.
  return elapsed_line(elapsed_format,
                      static_cast<int32_t>(std::min(std::floor(seconds), 2147483647.0)));
}
