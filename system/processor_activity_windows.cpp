// The process's CPU time from GetProcessTimes. The processors' time is not read here yet
// (GetSystemTimes would give it): a run's load reads as unknown.
#include <windows.h>

#include "system/processor_activity_system.h"

int64_t process_cpu_ns() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1;
  const auto ticks = [](const FILETIME& t) {  // units of 100 ns
    return (static_cast<int64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return (ticks(kernel) + ticks(user)) * 100;
}

bool read_processor_times(ProcessorTimes& times, int64_t&) {
  times = ProcessorTimes{};
  return false;
}
