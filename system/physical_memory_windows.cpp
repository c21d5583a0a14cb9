/*
 * Total and available physical bytes from GlobalMemoryStatusEx; both zero when it fails.
 */
#include "system/physical_memory.h"

#include <windows.h>

MemoryStatus physical_memory() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return {0, 0};
  return {status.ullTotalPhys, status.ullAvailPhys};
}
