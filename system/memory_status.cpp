/*
 * Works out how much physical memory the machine has and how much a new process may still take.
 * read_memory_status returns a status a test stored through seam_memory_status. Otherwise it
 * parses /proc/meminfo with parse_meminfo, and falls back to physical_memory when that fails. It
 * then lowers the available figure to cgroup_room, the least headroom of the process's cgroup and
 * the cgroups above it.
 */
#include "system/memory_status.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "system/cgroup.h"
#include "system/memory_status_seam.h"
#include "system/physical_memory.h"
#include "system/system_file.h"

namespace {

// Null reads the machine's figures; atomic so that a store by the seam and a load by
// read_memory_status never race.
std::atomic<const MemoryStatus*> injected{nullptr};

// The value in bytes of the line "name: value kB" of text, or false.
bool meminfo_value(const std::string& text, const char* name, uint64_t& bytes) {
  // A newline before the name and a colon after it match whole names at a line start only, so
  // "MemFree" never matches inside another name; prepending "\n" to text lets the first line match
  // too.
  const std::string key = std::string("\n") + name + ":";
  const std::string padded = "\n" + text;
  const size_t at = padded.find(key);
  if (at == std::string::npos) return false;
  unsigned long long kb = 0;
  // %llu skips the spaces after the colon and stops at " kB": "MemTotal:  16384 kB" gives 16384 ×
  // 1024 = 16777216 bytes.
  if (std::sscanf(padded.c_str() + at + key.size(), "%llu", &kb) != 1) return false;
  bytes = static_cast<uint64_t>(kb) * 1024;
  return true;
}

// A whole decimal number, or false ("max", an empty or unreadable file).
bool decimal_value(const std::string& text, uint64_t& value) {
  // At most 19 digits keeps stoull inside uint64_t, so it cannot throw; "max" has letters and is
  // refused.
  if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = std::stoull(text);
  return true;
}

}  // namespace

bool cgroup_room(const std::string& root, uint64_t& room) {
  const std::string path = own_cgroup_path();
  if (path.empty()) return false;
  bool limited = false;
  for_each_cgroup_up(root, path, [&](const std::string& folder) {
    uint64_t max = 0, current = 0;
    // A folder whose memory.max is not a number, such as "max", has no limit and is skipped.
    if (!decimal_value(system_file_line(folder + "/memory.max"), max)) return;
    if (!decimal_value(system_file_line(folder + "/memory.current"), current)) current = 0;
    // Usage above the limit gives 0 rather than a wrapped unsigned value: max 512 MiB with current
    // 600 MiB leaves 0.
    const uint64_t left = max > current ? max - current : 0;
    // The tightest level wins: room is the minimum over every limited folder.
    room = limited ? std::min(room, left) : left;
    limited = true;
  });
  return limited;
}

bool parse_meminfo(const std::string& text, MemoryStatus& status) {
  MemoryStatus s{};
  if (!meminfo_value(text, "MemTotal", s.total)) return false;
  if (!meminfo_value(text, "MemAvailable", s.available) &&
      !meminfo_value(text, "MemFree", s.available))
    return false;
  // status is written only on success, so a failed parse leaves the caller's value.
  status = s;
  return true;
}

MemoryStatus read_memory_status() {
  if (const MemoryStatus* s = injected.load()) return *s;
  std::string text;
  read_system_file("/proc/meminfo", text);
  MemoryStatus status{};
  if (!parse_meminfo(text, status)) status = physical_memory();
  uint64_t room = 0;
  // The cgroup only lowers the available figure; total stays the machine's.
  if (cgroup_room("/sys/fs/cgroup", room)) status.available = std::min(status.available, room);
  return status;
}

void seam_memory_status(const MemoryStatus* status) { injected.store(status); }
