// What the processors did while a run ran: the machine's processor time as the kernel counts it
// in /proc/stat (on Windows, GetSystemTimes: processor_activity_windows.cpp), and this
// process's own CPU time. A run samples both at its start and at its
// end; the difference tells whether other work shared the processors with it (system/disturbance.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Processor time of a set of processors since boot, in clock ticks (USER_HZ).
struct ProcessorTimes {
  int64_t busy_ticks = -1;   // user, nice, system, irq and softirq (guest time is inside user);
                             // -1 when unknown
  int64_t steal_ticks = -1;  // time a hypervisor gave these processors to other guests
  int32_t processors = 0;    // processors counted
};

// One sample of the machine and the process.
struct ActivitySample {
  int64_t wall_ns = 0;          // the monotonic clock (system/clock.h)
  int64_t process_cpu_ns = -1;  // CPU time of every thread of this process so far; -1 unknown
  ProcessorTimes times{};       // of the processors in the affinity mask
  int64_t ticks_per_second = 0; // the unit of times (sysconf _SC_CLK_TCK; Windows' clock
                                // interval); 0 when unknown
};

// The times of the processors cpus (their "cpuN" lines) from the text of /proc/stat; of the
// whole machine (the "cpu" line) when cpus is empty. False, with times unknown, when a line is
// missing or malformed.
bool parse_processor_times(const std::string& stat_text, const std::vector<int>& cpus,
                           ProcessorTimes& times);

// Samples the clock, the process's CPU time and /proc/stat for the processors this process may
// run on. Never fails: what cannot be read is unknown. Allocates: for set-up code.
ActivitySample sample_activity();
