// The run's clocks: a monotonic clock for elapsed times (never set back, so an elapsed time is
// never negative) and the wall clock for the dates shown and logged. A test replaces both with a
// source of its own (system/clock_seam.h).
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

int64_t clock_monotonic_ns();
time_t clock_wall();

// Whole seconds from one monotonic reading to a later one, truncated; 0 when to < from, and at
// most INT32_MAX.
int32_t elapsed_seconds(int64_t from_ns, int64_t to_ns);

// The C library's ctime text of t in local time: 24 characters and a newline.
std::string ctime_text(time_t t);
