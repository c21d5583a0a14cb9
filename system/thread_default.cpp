// thread_default: every usable processor, up to the most threads a run may use.
#include "system/thread_default.h"

#include <algorithm>
#include <cassert>

#include "system/usable_cpus.h"

int thread_default_for(int usable) {
  const int threads = std::clamp(usable, 1, max_threads);
  assert(threads >= 1 && threads <= max_threads);
  return threads;
}

int thread_default() { return thread_default_for(usable_cpus()); }
