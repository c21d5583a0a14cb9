// The run's clocks: a monotonic clock for elapsed times (never set back, so an elapsed time is
// never negative) and the wall clock for the dates shown and logged. A test replaces both with a
// source of its own.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual int64_t monotonic_ns() = 0;  // nanoseconds of a clock that only goes forward
  virtual time_t wall() = 0;           // seconds since the epoch
};

// Uses source for every later reading; nullptr returns to the system clocks (CLOCK_MONOTONIC,
// time()). The source must outlive its use.
void clock_set_source(ClockSource* source);

int64_t clock_monotonic_ns();
time_t clock_wall();

// Whole seconds from one monotonic reading to a later one, truncated; 0 when to < from, and at
// most INT32_MAX.
int32_t elapsed_seconds(int64_t from_ns, int64_t to_ns);

// The C library's ctime text of t in local time: 24 characters and a newline.
std::string ctime_text(time_t t);
