// The processors' time from /proc/stat (the lines of the processors in the affinity mask) and
// the process's CPU time from its clock.
#include <sched.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "system/processor_activity_system.h"
#include "system/system_file.h"

namespace {

// The processors of the calling thread's affinity mask; empty when it cannot be read.
std::vector<int> affinity_list() {
  std::vector<int> cpus;
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
  return cpus;
}

}  // namespace

int64_t process_cpu_ns() {
  timespec cpu{};
  if (::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu) != 0) return -1;
  return static_cast<int64_t>(cpu.tv_sec) * 1'000'000'000 + cpu.tv_nsec;
}

bool read_processor_times(ProcessorTimes& times, int64_t& ticks_per_second) {
  const long hz = ::sysconf(_SC_CLK_TCK);
  // The processors' lines come first, each well under 256 bytes: only they are read, so that a
  // sample asks for little memory however long the interrupt counts after them are.
  const long processors = std::max(1L, ::sysconf(_SC_NPROCESSORS_CONF));
  std::string text;
  if (hz <= 0 || !read_system_file("/proc/stat", text, static_cast<size_t>(processors + 2) * 256) ||
      !parse_processor_times(text, affinity_list(), times))
    return false;
  ticks_per_second = hz;
  return true;
}
