// Reading the small text files that the kernel keeps about the machine and the process
// (/proc/meminfo, /proc/cpuinfo, /proc/self/cgroup, the cgroup files under /sys/fs/cgroup).
//
// In a hostile container any of those names may be something else: a FIFO that no writer ever
// opens, a link to /dev/zero, a huge file. So a name is opened without waiting, must be a
// regular file, and is read to a bound; anything odd reads as no file, which every caller
// takes as "unknown".
#pragma once

#include <cstddef>
#include <string>

// The first `limit` bytes (at most) of the regular file path into text. False, with text
// empty, when the name cannot be opened or read or is not a regular file.
bool read_system_file(const std::string& path, std::string& text, size_t limit = 16384);

// The first line of path (without its newline), "" when it cannot be read.
std::string system_file_line(const std::string& path);
