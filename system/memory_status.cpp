#include "system/memory_status.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>


namespace {

std::atomic<const MemoryStatus*> injected{nullptr};

// The value in bytes of the line "name: value kB" of text, or false.
bool meminfo_value(const std::string& text, const char* name, uint64_t& bytes) {
  const std::string key = std::string("\n") + name + ":";
  const std::string padded = "\n" + text;
  const size_t at = padded.find(key);
  if (at == std::string::npos) return false;
  unsigned long long kb = 0;
  if (std::sscanf(padded.c_str() + at + key.size(), "%llu", &kb) != 1) return false;
  bytes = static_cast<uint64_t>(kb) * 1024;
  return true;
}

// The first line of the file name, "" when it cannot be read.
std::string first_line(const std::string& name) {
  std::ifstream in(name);
  std::string line;
  std::getline(in, line);
  return line;
}

// A whole decimal number, or false ("max", an empty or unreadable file).
bool decimal_value(const std::string& text, uint64_t& value) {
  if (text.empty() || text.size() > 19 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  value = std::stoull(text);
  return true;
}

}  // namespace

bool cgroup_room(const std::string& root, uint64_t& room) {
  std::ifstream in("/proc/self/cgroup");
  std::string line, path;
  while (std::getline(in, line)) {
    if (line.rfind("0::", 0) == 0) path = line.substr(3);
  }
  // A cgroup outside this namespace's view ("/../…") has no files here.
  if (path.empty() || path[0] != '/' || path.find("/..") != std::string::npos) return false;
  bool limited = false;
  // The process's cgroup, then each one above it up to the root: a limit anywhere counts.
  for (;;) {
    const std::string dir = root + (path == "/" ? "" : path);
    uint64_t max = 0, current = 0;
    if (decimal_value(first_line(dir + "/memory.max"), max)) {
      if (!decimal_value(first_line(dir + "/memory.current"), current)) current = 0;
      const uint64_t left = max > current ? max - current : 0;
      room = limited ? std::min(room, left) : left;
      limited = true;
    }
    if (path == "/") return limited;
    const size_t slash = path.rfind('/');
    path = slash == 0 ? "/" : path.substr(0, slash);
  }
}

bool parse_meminfo(const std::string& text, MemoryStatus& status) {
  MemoryStatus s{};
  if (!meminfo_value(text, "MemTotal", s.total)) return false;
  if (!meminfo_value(text, "MemAvailable", s.available) &&
      !meminfo_value(text, "MemFree", s.available))
    return false;
  status = s;
  return true;
}

MemoryStatus read_memory_status() {
  if (const MemoryStatus* s = injected.load()) return *s;
  std::ifstream in("/proc/meminfo");
  std::ostringstream text;
  text << in.rdbuf();
  MemoryStatus status{};
  if (!parse_meminfo(text.str(), status)) {
    const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    status = {page * static_cast<uint64_t>(sysconf(_SC_PHYS_PAGES)),
              page * static_cast<uint64_t>(sysconf(_SC_AVPHYS_PAGES))};
  }
  uint64_t room = 0;
  if (cgroup_room("/sys/fs/cgroup", room)) status.available = std::min(status.available, room);
  return status;
}

void memory_status_inject(const MemoryStatus* status) { injected.store(status); }
