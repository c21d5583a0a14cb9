/*
 * Reads the monotonic and wall clocks from a test's injected source when one is set, and otherwise
 * from the system.
 */
#include "system/clock.h"

#include <atomic>
#include <cstdint>

#include "system/clock_seam.h"

namespace {

// Atomic, so a test can set or clear the source while other threads take readings.
std::atomic<ClockSource*> injected{nullptr};

}  // namespace

void seam_clock_source(ClockSource* source) { injected.store(source); }

int64_t clock_monotonic_ns() {
  if (ClockSource* s = injected.load()) return s->monotonic_ns();
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec;
}

time_t clock_wall() {
  if (ClockSource* s = injected.load()) return s->wall();
  return time(nullptr);
}

int32_t elapsed_seconds(int64_t from_ns, int64_t to_ns) {
  if (to_ns <= from_ns) return 0;
  const int64_t s = (to_ns - from_ns) / 1'000'000'000;
  // Example: readings 3.9e9 ns apart give 3; a gap above about 68 years is capped at INT32_MAX.
  return s > INT32_MAX ? INT32_MAX : static_cast<int32_t>(s);
}
