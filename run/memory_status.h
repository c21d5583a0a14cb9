// Physical memory and the memory test of a run.
//
// A run needs E = 14L + 466 bytes for word count L (its four buffers take 14L + 24 of it). It is
// refused when E is not below F + 20 MiB, F the available physical memory: the estimate may
// exceed the free memory by up to 20 MiB before the run is refused.
#pragma once

#include <cstdint>
#include <string>

struct MemoryStatus {
  uint64_t total;      // physical memory in bytes (MemTotal)
  uint64_t available;  // memory available to a new process without swapping (MemAvailable)
};

// Reads /proc/meminfo (MemTotal, MemAvailable; MemFree where MemAvailable is missing), or the
// status a test injected. An unreadable file gives the C library's physical page counts. When
// the process's cgroup limits its memory (cgroup_room), the available figure is the smaller of
// the two: a run in a container or a slice with a limit is refused, not killed by the kernel.
MemoryStatus read_memory_status();

// The memory this process may still take under the cgroup v2 limits (the unified hierarchy
// mounted at root, normally "/sys/fs/cgroup"): the least memory.max − memory.current (0 when
// the usage is above the limit) of the process's cgroup (from /proc/self/cgroup) and every
// cgroup above it. False when none of them has a limit, or the files cannot be read.
bool cgroup_room(const std::string& root, uint64_t& room);

// Parses the text of /proc/meminfo ("Name:   value kB" lines). False when MemTotal or both
// MemAvailable and MemFree are missing.
bool parse_meminfo(const std::string& text, MemoryStatus& status);

// Test seam: read_memory_status returns *status from now on; nullptr returns to /proc/meminfo.
// The pointee must outlive its use.
void memory_status_inject(const MemoryStatus* status);

// E = 14L + 466 bytes.
uint64_t memory_estimate(int32_t count);

// E < F + 20,971,520, on exact byte counts whatever F is.
bool memory_fits(uint64_t estimate, uint64_t available);

// The start line of memory figures: physical MB (T div 2^20 + 1), free MB (F div 2^20 + 1) and
// the memory used, U = E div 1,024 + 1 kB below 10,240 kB, otherwise U div 1,024 + 1 MB.
std::string memory_line(const MemoryStatus& status, uint64_t estimate);
