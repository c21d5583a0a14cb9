// The system's own count of physical memory, where /proc/meminfo cannot be read (and on
// Windows, which has no such file).
#pragma once

#include "system/memory_status.h"

// The machine's physical memory and the part of it that is free now: the C library's page
// counts (sysconf) on POSIX, GlobalMemoryStatusEx on Windows.
MemoryStatus physical_memory();
