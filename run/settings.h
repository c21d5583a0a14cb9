// Settings of the arithmetic that a front end may give before a run.
#pragma once

#include <cstdint>

// The number of threads the arithmetic may use, 1 … 64 (0: all cores). Remembered for the
// runs that follow; the arithmetic runs on the calling thread for now, so the value does not
// change a run yet.
void run_set_threads(int32_t threads);
int32_t run_threads();
