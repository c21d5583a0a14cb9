// Settings of the arithmetic that a front end may give before a run.
#pragma once

#include <cstdint>

// The number of threads the arithmetic uses, 1 … 64, or 0 for the default (thread_default(),
// system/thread_default.h: the pool sizes itself by the same function): sizes
// the worker pool (system/work_pool.h) that the transforms spread their work over. Results and
// files are the same bytes for every thread count. Call it between runs, not during one.
// Returns the threads asked for (the default counted) and those the arithmetic got: fewer when
// the system refused to start some (a process limit), down to the calling thread alone.
struct ThreadCount {
  int32_t asked, started;
};
ThreadCount run_set_threads(int32_t threads);

// The value last given to run_set_threads (0 when never called: the default).
int32_t run_threads();
