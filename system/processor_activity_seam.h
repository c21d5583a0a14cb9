// A seam of the processor sampling, for tests only: other work that a test makes up.
#pragma once

#include <cstdint>

// Every later sample_activity counts ticks more busy time on each processor it counts than the
// sample before it, as if other work kept the processors busy; 0 returns to the kernel's
// figures alone.
void seam_other_work(int64_t ticks);

// With unknown, every later sample_activity reads no /proc/stat: the load of a run is unknown
// (never disturbed), whatever the machine is doing; false returns to the kernel's figures.
void seam_processor_times_unknown(bool unknown);
