// A seam of the run's clocks, for tests only: a source of readings that a test sets.
#pragma once

#include <cstdint>
#include <ctime>

class ClockSource {
 public:
  virtual ~ClockSource() = default;
  virtual int64_t monotonic_ns() = 0;  // nanoseconds of a clock that only goes forward
  virtual time_t wall() = 0;           // seconds since the epoch
};

// Uses source for every later reading; nullptr returns to the system clocks (CLOCK_MONOTONIC,
// time()). The source must outlive its use.
void seam_clock_source(ClockSource* source);
