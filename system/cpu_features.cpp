#include "system/cpu_features.h"

bool cpu_has_avx2() {
  // The init call makes the query safe even before the runtime's own constructors have run.
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}
