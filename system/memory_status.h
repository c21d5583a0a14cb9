// Physical memory: what the machine has, and what a new process may still take of it.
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

