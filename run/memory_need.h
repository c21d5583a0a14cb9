// The memory test of a run.
//
// A run needs E = 14L + 466 bytes for word count L (its four buffers take 14L + 24 of it). It is
// refused when E is not below F + 20 MiB, F the available physical memory (system/memory_status.h):
// the estimate may exceed the free memory by up to 20 MiB before the run is refused.
#pragma once

#include <cstdint>
#include <string>

#include "system/memory_status.h"

// E = 14L + 466 bytes.
uint64_t memory_estimate(int32_t count);

// E < F + 20,971,520, on exact byte counts whatever F is.
bool memory_fits(uint64_t estimate, uint64_t available);

// The start line of memory figures: physical MB (T div 2^20 + 1), free MB (F div 2^20 + 1) and
// the memory used, U = E div 1,024 + 1 kB below 10,240 kB, otherwise U div 1,024 + 1 MB.
std::string memory_line(const MemoryStatus& status, uint64_t estimate);
