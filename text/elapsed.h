// format_elapsed: a count of seconds as hours and two-character minutes and seconds, the way
// every progress line, the records view and the log show a time.
#pragma once

#include <cstdint>
#include <string>

struct ElapsedText {
  int32_t hours;    // s div 3,600; printed by the callers with "%4d"
  char minutes[3];  // (s mod 3,600) div 60 as two digits, "00" … "59"
  char seconds[3];  // s mod 60 as two digits, "00" … "59"
};

// Splits s seconds. A negative count (which the monotonic run clock never gives) shows as 0, so
// the texts are always two digits.
ElapsedText format_elapsed(int32_t s);

// A progress line: format takes hours, minutes and seconds (and pass when the format has a
// fourth conversion, "%2d回目"), for s seconds since the start of the clock.
std::string elapsed_line(const char* format, int32_t s, int32_t pass = 0);

// s seconds (0 ≤ s < 60, as the front ends show a time under a minute) with two decimals, cut
// like every whole-second time, so that the figure starts with the memo's seconds: 0.537 → "0.53".
// The point is always '.', whatever the locale.
std::string hundredths_text(double s);

// The clock line of a run under way, as the windows show it: elapsed seconds in elapsed_format
// (hours, minutes, seconds), then the seconds left in left_format, or the text estimating
// while left is negative (no estimate yet).
std::string clock_line(const char* elapsed_format, int32_t elapsed, const char* left_format,
                       const char* estimating, int32_t left);

// The line of a stopped clock: under a minute, the seconds with two decimals (hundredths_text)
// in seconds_format (one %s); otherwise the whole seconds, cut, in elapsed_format.
std::string stopped_clock_line(const char* seconds_format, const char* elapsed_format,
                               double seconds);
