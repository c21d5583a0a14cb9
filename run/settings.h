// Settings of the arithmetic that a front end may give before a run.
#pragma once

#include <cstdint>

// The number of threads the arithmetic uses, 1 … 64, or 0 for every usable processor (the
// default: the affinity mask, capped by a cgroup CPU quota, fft/usable_cpus.h): sizes
// the worker pool (fft/work_pool.h) that the transforms spread their work over. Results and
// files are the same bytes for every thread count. Call it between runs, not during one.
void run_set_threads(int32_t threads);

// The value last given to run_set_threads (0 when never called: every usable processor).
int32_t run_threads();
