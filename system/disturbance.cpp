/*
 * Judges a run's interval from two activity samples. The process's own CPU time comes from its
 * nanosecond counter, and the processors' busy and steal ticks become seconds. Each is taken one
 * tick per processor smaller and then divided by wall time times the processor count.
 */
#include "system/disturbance.h"

#include <algorithm>

namespace {

// part of whole as a share from 0 to 1.
double share(double part, double whole) { return std::clamp(part / whole, 0.0, 1.0); }

}  // namespace

Disturbance judge_disturbance(const ActivitySample& start, const ActivitySample& end) {
  Disturbance d;
  const double wall = static_cast<double>(end.wall_ns - start.wall_ns) / 1e9;
  double own_seconds = 0;
  // A negative start or a counter that went back leaves cpu_seconds at -1 and own_seconds at 0.
  if (start.process_cpu_ns >= 0 && end.process_cpu_ns >= start.process_cpu_ns) {
    own_seconds = static_cast<double>(end.process_cpu_ns - start.process_cpu_ns) / 1e9;
    d.cpu_seconds = own_seconds;
  }
  const ProcessorTimes& a = start.times;
  const ProcessorTimes& b = end.times;
  // Leaves both shares at -1 (unknown), though cpu_seconds may already be set.
  if (wall <= 0 || start.ticks_per_second <= 0 || start.ticks_per_second != end.ticks_per_second ||
      a.busy_ticks < 0 || b.busy_ticks < a.busy_ticks || b.steal_ticks < a.steal_ticks ||
      a.processors != b.processors || a.processors <= 0)
    return d;
  const double hz = static_cast<double>(start.ticks_per_second);
  const double rounding = a.processors / hz;  // one tick per processor, in seconds
  const double capacity = wall * a.processors;
  const double busy = static_cast<double>(b.busy_ticks - a.busy_ticks) / hz;
  const double steal = static_cast<double>(b.steal_ticks - a.steal_ticks) / hz;
  // With 100 ticks per second, 4 processors and 2 s of wall time, capacity is 8 s and rounding
  // 0.04 s; 250 busy ticks less 1.5 s of its own gives 0.96 s, a share of 0.12, so the run is
  // disturbed.
  d.others_share = share(std::max(0.0, busy - own_seconds - rounding), capacity);
  d.steal_share = share(std::max(0.0, steal - rounding), capacity);
  d.disturbed = d.others_share > others_share_limit || d.steal_share > steal_share_limit;
  return d;
}
