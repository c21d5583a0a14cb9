/*
 * Counts the set bits of the process's affinity mask, or gives 0 when the query fails.
 */
#include "system/affinity.h"

#include <windows.h>

#include <bitset>

int affinity_cpu_count() {
  DWORD_PTR process = 0, system = 0;
  if (!GetProcessAffinityMask(GetCurrentProcess(), &process, &system)) return 0;
  return static_cast<int>(std::bitset<8 * sizeof process>(process).count());
}
