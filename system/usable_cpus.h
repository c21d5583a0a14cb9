// The number of processors this process may run on: the default size of the worker pool.
//
// A machine's core count says little about what a process gets. A run started with taskset,
// or in a container, may be held to a few CPUs by its affinity mask, and a container's cgroup
// may grant it only a time quota (cgroup v2 cpu.max, "QUOTA PERIOD": QUOTA µs of CPU time per
// PERIOD µs) however many CPUs the mask shows. More threads than that only take turns.
#pragma once

#include <string>

// The CPUs in the calling thread's affinity mask (sched_getaffinity), capped by the CPU quota
// of the process's cgroup and of every cgroup above it where one is set; at least 1.
// Reads /proc/self/cgroup and the cgroup v2 files under /sys/fs/cgroup; a file that is missing
// or unreadable sets no cap. Allocates: for set-up code.
int usable_cpus();

// The CPUs a cpu.max text grants: QUOTA/PERIOD rounded up (at least 1), or 0 for "max" (no
// quota) and for text that is not such a line.
int cpu_max_limit(const std::string& text);

// The tightest quota of the cgroup at path (as in /proc/self/cgroup, "/" or "/a/b") and its
// ancestors, read from root + path + "/cpu.max" and so on up to root itself; 0 when none sets
// one.
int cgroup_cpu_limit(const std::string& root, const std::string& path);
