// The process's cgroup v2 and the cgroups above it, where a container or a slice sets its
// limits (cpu.max, memory.max): a limit anywhere up the tree holds for the process.
#pragma once

#include <functional>
#include <string>

// The process's cgroup path, the "0::PATH" line of /proc/self/cgroup ("/" or "/a/b"); "" when
// there is none (no unified hierarchy) or it lies outside this namespace's view ("/../…").
std::string own_cgroup_path();

// Calls visit with the folder of the cgroup at path under root (root + path), then with the
// folder of each cgroup above it, root itself last.
void for_each_cgroup_up(const std::string& root, const std::string& path,
                        const std::function<void(const std::string& folder)>& visit);
