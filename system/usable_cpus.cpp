// usable_cpus: the affinity mask and the cgroup v2 CPU quota.
#include "system/usable_cpus.h"

#include <sched.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

// The whole (short) text of a file, "" when it cannot be read.
std::string file_text(const std::string& name) {
  std::ifstream in(name);
  std::ostringstream text;
  text << in.rdbuf();
  return in ? text.str() : std::string();
}

// The process's cgroup v2 path: the line "0::PATH" of /proc/self/cgroup, "" when there is none
// (no unified hierarchy).
std::string own_cgroup() {
  std::istringstream lines(file_text("/proc/self/cgroup"));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("0::", 0) == 0) return line.substr(3);
  }
  return std::string();
}

int affinity_cpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 0;
  return CPU_COUNT(&set);
}

}  // namespace

int cpu_max_limit(const std::string& text) {
  std::istringstream in(text);
  std::string quota;
  int64_t period = 0;
  if (!(in >> quota >> period) || quota == "max" || period <= 0) return 0;
  std::istringstream number(quota);
  int64_t q = 0;
  if (!(number >> q) || !number.eof() || q <= 0) return 0;
  const int64_t cpus = (q + period - 1) / period;
  return static_cast<int>(std::min<int64_t>(cpus, 1 << 20));
}

int cgroup_cpu_limit(const std::string& root, const std::string& path) {
  int limit = 0;
  std::string at = path;
  for (;;) {
    while (!at.empty() && at.back() == '/') at.pop_back();
    const int here = cpu_max_limit(file_text(root + at + "/cpu.max"));
    if (here > 0) limit = limit == 0 ? here : std::min(limit, here);
    if (at.empty()) return limit;
    at.erase(at.rfind('/'));
  }
}

int usable_cpus() {
  int cpus = affinity_cpus();
  if (cpus <= 0) cpus = 1;
  const std::string path = own_cgroup();
  if (!path.empty() && path[0] == '/') {
    const int quota = cgroup_cpu_limit("/sys/fs/cgroup", path);
    if (quota > 0) cpus = std::min(cpus, quota);
  }
  return cpus;
}
