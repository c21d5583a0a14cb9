// Whether a run's time can be compared with others: a run is disturbed when other work took
// more than a tenth of the processors' time while it ran, or a hypervisor stole more than a
// twentieth. A disturbed time says more about the machine's load than about the program, so
// the records of the history leave it out unless asked to keep it.
#pragma once

#include <cstdint>

#include "system/processor_activity.h"

// The limits of an undisturbed run, as shares of the processors' time over the run.
inline constexpr double others_share_limit = 0.10;
inline constexpr double steal_share_limit = 0.05;

// What the processors did during a run. Shares are of the time of the processors the run may
// use (its affinity mask) over its wall time, from 0 to 1; -1 when unknown.
struct Disturbance {
  double cpu_seconds = -1;   // this process's CPU time, all threads
  double others_share = -1;  // busy time of the processors not spent by this process
  double steal_share = -1;   // time a hypervisor gave the processors to other guests
  bool disturbed = false;    // others_share above others_share_limit or steal_share above
                             // steal_share_limit; false when unknown
  bool known() const { return others_share >= 0; }
};

// The verdict on the interval from start to end (end sampled after start). The kernel counts
// processor time in whole ticks per processor, so each busy and steal difference is taken one
// tick per processor smaller (never below zero): a run of a few ticks is not called disturbed
// by rounding alone. Shares are capped at 1. Unknown when either sample lacks /proc/stat, the
// two count different processors, a counter went back, or no time passed; cpu_seconds is known whenever both
// samples have the process's CPU time.
Disturbance judge_disturbance(const ActivitySample& start, const ActivitySample& end);
