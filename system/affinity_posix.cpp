/*
 * Counts the processors in the calling thread's affinity mask, or gives 0 when the system call
 * fails.
 */
#include "system/affinity.h"

#include <sched.h>

int affinity_cpu_count() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
  return CPU_COUNT(&set);
}
