// The number of threads a run uses when none is asked for, decided here alone: the worker pool
// sizes itself by it, and the settings announce it (run/settings.h).
#pragma once

// The most threads a run may use; --threads takes 1 … max_threads.
inline constexpr int max_threads = 64;

// The default thread count for this many usable processors (at least 1): every one of them,
// at most max_threads. Always 1 … max_threads.
int thread_default_for(int usable);

// The default thread count of this process: thread_default_for(usable_cpus()). Allocates: for
// set-up code.
int thread_default();
