// The processors the operating system lets the calling thread run on.
#pragma once

// The processors in the calling thread's affinity mask (sched_getaffinity on Linux, the
// process's affinity mask on Windows), or 0 when the system does not tell.
int affinity_cpu_count();
