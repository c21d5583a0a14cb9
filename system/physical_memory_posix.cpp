/*
 * Total and free bytes: the page size times sysconf's physical and available page counts.
 */
#include "system/physical_memory.h"

#include <unistd.h>

MemoryStatus physical_memory() {
  const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  return {page * static_cast<uint64_t>(sysconf(_SC_PHYS_PAGES)),
          page * static_cast<uint64_t>(sysconf(_SC_AVPHYS_PAGES))};
}
