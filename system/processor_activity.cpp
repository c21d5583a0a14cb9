#include "system/processor_activity.h"

#include <atomic>
#include <sstream>

#include "system/clock.h"
#include "system/processor_activity_seam.h"
#include "system/processor_activity_system.h"

namespace {

// The made-up other work of seam_other_work: ticks a sample, and the ticks added so far.
std::atomic<int64_t> other_work_ticks{0};
std::atomic<int64_t> other_work_sum{0};
// Whether seam_processor_times_unknown hides /proc/stat.
std::atomic<bool> times_hidden{false};

// Adds the figures of one "cpu…" line (the name taken off) to times. The columns are user,
// nice, system, idle, iowait, irq, softirq, steal, guest, guest_nice; a kernel before 2.6.11
// has no steal column, which then counts as 0.
bool add_line(std::istringstream& fields, ProcessorTimes& times) {
  int64_t v[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  int got = 0;
  while (got < 8 && fields >> v[got]) ++got;
  if (got < 7) return false;
  times.busy_ticks += v[0] + v[1] + v[2] + v[5] + v[6];
  times.steal_ticks += v[7];
  times.processors += 1;
  return true;
}

}  // namespace

bool parse_processor_times(const std::string& stat_text, const std::vector<int>& cpus,
                           ProcessorTimes& times) {
  ProcessorTimes sum{0, 0, 0};
  std::istringstream lines(stat_text);
  std::string line;
  size_t found = 0;
  while (std::getline(lines, line)) {
    if (line.compare(0, 3, "cpu") != 0) continue;
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    bool wanted = false;
    if (cpus.empty()) {
      wanted = name == "cpu";
    } else if (name.size() > 3) {
      const std::string number = name.substr(3);
      for (int cpu : cpus) wanted = wanted || number == std::to_string(cpu);
    }
    if (!wanted) continue;
    if (!add_line(fields, sum)) break;
    ++found;
  }
  if (found != (cpus.empty() ? 1 : cpus.size())) {
    times = ProcessorTimes{};
    return false;
  }
  times = sum;
  return true;
}

void seam_other_work(int64_t ticks) {
  other_work_ticks = ticks;
  other_work_sum = 0;
}

void seam_processor_times_unknown(bool unknown) { times_hidden = unknown; }

ActivitySample sample_activity() {
  ActivitySample sample;
  sample.wall_ns = clock_monotonic_ns();
  sample.process_cpu_ns = process_cpu_ns();
  int64_t hz = 0;
  if (!times_hidden && read_processor_times(sample.times, hz)) sample.ticks_per_second = hz;
  if (const int64_t ticks = other_work_ticks; ticks != 0 && sample.times.busy_ticks >= 0)
    sample.times.busy_ticks += (other_work_sum += ticks) * sample.times.processors;
  return sample;
}
