// The readings of system/processor_activity.h that each operating system gives in its own way
// (processor_activity_posix.cpp, processor_activity_windows.cpp).
#pragma once

#include <cstdint>

#include "system/processor_activity.h"

// CPU time of every thread of this process so far, in nanoseconds; -1 when unknown.
int64_t process_cpu_ns();

// The processor time of the processors this process may run on, and its unit in ticks a
// second; false (times unknown) when the system does not tell it.
bool read_processor_times(ProcessorTimes& times, int64_t& ticks_per_second);
