// The processors' time from GetSystemTimes and the process's CPU time from GetProcessTimes.
//
// GetSystemTimes sums every processor of the machine: idle, kernel (which counts the idle time
// too) and user time. So the processors counted are the machine's, and a process limited to
// some of them (an affinity mask narrower than the system's), or on a machine of several
// processor groups, has its load unknown: the other processors' work would count against it. The counters are in 100 ns units but advance by
// whole clock intervals (GetSystemTimeAdjustment: 15.625 ms as Windows starts), which are taken
// as the ticks, so that disturbance.h's allowance of one tick a processor covers their
// rounding. Windows does not tell a hypervisor's steal: it counts as none.
#include <windows.h>

#include <bitset>
#include <cstddef>

#include "system/processor_activity_system.h"

namespace {

constexpr int64_t filetime_units_per_second = 10'000'000;  // FILETIME counts 100 ns

int64_t filetime_units(const FILETIME& t) {
  return static_cast<int64_t>((static_cast<uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime);
}

// The clock interval in 100 ns units; 0 when the system does not say.
int64_t clock_interval_units() {
  DWORD adjustment = 0, increment = 0;
  BOOL disabled = FALSE;
  if (!GetSystemTimeAdjustment(&adjustment, &increment, &disabled)) return 0;
  return increment;
}

}  // namespace

int64_t process_cpu_ns() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1;
  return (filetime_units(kernel) + filetime_units(user)) * 100;
}

bool read_processor_times(ProcessorTimes& times, int64_t& ticks_per_second) {
  times = ProcessorTimes{};
  // The masks cover one processor group: a machine of several groups (more than 64
  // processors) is not told apart by them either.
  DWORD_PTR process_mask = 0, system_mask = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask)) return false;
  const size_t processors = std::bitset<8 * sizeof system_mask>(system_mask).count();
  const int64_t interval = clock_interval_units();
  FILETIME idle, kernel, user;
  if (interval <= 0 || processors == 0 || process_mask != system_mask ||
      processors != GetActiveProcessorCount(ALL_PROCESSOR_GROUPS) ||
      !GetSystemTimes(&idle, &kernel, &user))
    return false;
  const int64_t busy = filetime_units(kernel) + filetime_units(user) - filetime_units(idle);
  if (busy < 0) return false;
  times.busy_ticks = busy / interval;
  times.steal_ticks = 0;
  times.processors = static_cast<int32_t>(processors);
  ticks_per_second = (filetime_units_per_second + interval / 2) / interval;
  return true;
}
