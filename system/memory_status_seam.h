// A fault seam of the memory status, for tests only.
#pragma once

#include "system/memory_status.h"

// read_memory_status returns *status from now on; nullptr returns to /proc/meminfo. The
// pointee must outlive its use.
void seam_memory_status(const MemoryStatus* status);
