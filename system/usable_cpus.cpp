// usable_cpus: the affinity mask and the cgroup v2 CPU quota.
#include "system/usable_cpus.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <sstream>

#include "system/affinity.h"
#include "system/cgroup.h"
#include "system/system_file.h"
#include "system/usable_cpus_seam.h"

namespace {

// The count a test has set through the seam; 0 for the machine's.
std::atomic<int> seam_cpus{0};

}  // namespace

// Rounds quota over period up: "150000 100000" gives 2 processors. "max 100000" or a malformed
// line gives 0, meaning no limit; the result is capped at 1 << 20.
int cpu_max_limit(const std::string& text) {
  std::istringstream in(text);
  std::string quota;
  int64_t period = 0;
  if (!(in >> quota >> period) || quota == "max" || period <= 0) return 0;
  std::istringstream number(quota);
  int64_t q = 0;
  // The eof check refuses a number followed by other text, such as "50000x".
  if (!(number >> q) || !number.eof() || q <= 0) return 0;
  const int64_t cpus = (q + period - 1) / period;
  return static_cast<int>(std::min<int64_t>(cpus, 1 << 20));
}

int cgroup_cpu_limit(const std::string& root, const std::string& path) {
  int limit = 0;
  for_each_cgroup_up(root, path, [&](const std::string& folder) {
    const int here = cpu_max_limit(system_file_line(folder + "/cpu.max"));
    // Zero means unlimited, so the least positive quota over this cgroup and those above it wins.
    if (here > 0) limit = limit == 0 ? here : std::min(limit, here);
  });
  return limit;
}

// A negative count stores 0, which returns to the machine's figure.
void seam_usable_cpus(int cpus) { seam_cpus.store(std::max(cpus, 0)); }

int usable_cpus() {
  if (const int set = seam_cpus.load(); set > 0) return set;
  int cpus = affinity_cpu_count();
  // An unknown affinity count still allows one processor.
  if (cpus <= 0) cpus = 1;
  const std::string path = own_cgroup_path();
  if (!path.empty()) {
    const int quota = cgroup_cpu_limit("/sys/fs/cgroup", path);
    if (quota > 0) cpus = std::min(cpus, quota);
  }
  return cpus;
}
