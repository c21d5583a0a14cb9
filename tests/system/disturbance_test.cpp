// The verdict on a run from recorded /proc/stat figures: what other work and a hypervisor took
// of the processors the run may use, against the limits of an undisturbed run.
#include "system/disturbance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Two processors, each "cpuN user nice system idle iowait irq softirq steal guest guest_nice".
std::string stat2(const char* cpu0, const char* cpu1) {
  return std::string("cpu  9 9 9 9 9 9 9 9 0 0\ncpu0 ") + cpu0 + "\ncpu1 " + cpu1 +
         "\nintr 1 2 3\nctxt 42\n";
}

struct Row {
  const char* name;
  std::string start, end;  // /proc/stat at the run's start and end
  std::vector<int> cpus;   // the affinity mask
  double wall, own;        // the run's wall time and its CPU time, seconds (100 ticks a second)
  double others, steal;    // the shares expected; -1 unknown
  bool disturbed;
};

ActivitySample sample(const std::string& stat, const std::vector<int>& cpus, double wall,
                      double own) {
  ActivitySample s;
  s.wall_ns = static_cast<int64_t>(wall * 1e9);
  s.process_cpu_ns = static_cast<int64_t>(own * 1e9);
  if (parse_processor_times(stat, cpus, s.times)) s.ticks_per_second = 100;
  return s;
}

}  // namespace

TEST(Disturbance, VerdictFromRecordedFigures) {
  const Row rows[] = {
      // One thread alone on an idle machine: the busy ticks are the run's own.
      {"idle", stat2("100 0 50 900 3 1 1 0 0 0", "80 0 40 950 2 1 1 0 0 0"),
       stat2("130 0 51 940 3 1 1 0 0 0", "110 0 41 980 2 1 1 0 0 0"), {0, 1}, 0.6, 0.6, 0, 0,
       false},
      // Under load 15: both processors busy the whole 3.84 s, the run had 2.1 s of them.
      {"load", stat2("1000 5 100 10 0 0 0 0 0 0", "1000 5 100 10 0 0 0 0 0 0"),
       stat2("1354 5 130 10 0 0 0 0 0 0", "1354 5 130 10 0 0 0 0 0 0"), {0, 1}, 3.84, 2.1,
       5.56 / 7.68, 0, true},
      // A virtual machine whose hypervisor took 8 % of both processors.
      {"steal", stat2("0 0 0 0 0 0 0 100 0 0", "0 0 0 0 0 0 0 100 0 0"),
       stat2("95 0 0 0 0 0 0 108 0 0", "95 0 0 0 0 0 0 108 0 0"), {0, 1}, 1.0, 1.9, 0, 0.07,
       true},
      // Others at exactly a tenth is still comparable; a tick more is not.
      {"at the limit", stat2("0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0"),
       stat2("61 0 0 0 0 0 0 0 0 0", "61 0 0 0 0 0 0 0 0 0"), {0, 1}, 1.0, 1.0, 0.1, 0, false},
      {"over the limit", stat2("0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0"),
       stat2("62 0 0 0 0 0 0 0 0 0", "61 0 0 0 0 0 0 0 0 0"), {0, 1}, 1.0, 1.0, 0.105, 0, true},
      // A run of two ticks: one tick of rounding per processor is no disturbance.
      {"short run", stat2("7 0 0 0 0 0 0 0 0 0", "7 0 0 0 0 0 0 0 0 0"),
       stat2("9 0 0 0 0 0 0 0 0 0", "8 0 0 0 0 0 0 0 0 0"), {0, 1}, 0.02, 0.02, 0, 0, false},
      // Load on the processors outside the mask does not count: only cpu1 is the run's.
      {"outside the mask", stat2("0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0"),
       stat2("100 0 0 0 0 0 0 0 0 0", "50 0 0 0 0 0 0 0 0 0"), {1}, 0.5, 0.5, 0, 0, false},
      // A kernel without the steal column reads as no steal.
      {"no steal column", stat2("0 0 0 0 0 0 0", "0 0 0 0 0 0 0"),
       stat2("50 0 0 50 0 0 0", "50 0 0 50 0 0 0"), {0, 1}, 1.0, 0.5, 0.48 / 2, 0, true},
      // No /proc/stat, or a processor missing from it: unknown, never disturbed.
      {"unreadable", "", "", {0, 1}, 1.0, 1.0, -1, -1, false},
      {"processor missing", stat2("0 0 0 0 0 0 0 0 0 0", "0 0 0 0 0 0 0 0 0 0"),
       stat2("90 0 0 0 0 0 0 0 0 0", "90 0 0 0 0 0 0 0 0 0"), {0, 2}, 1.0, 1.0, -1, -1, false},
      // A counter that went back (a processor taken off line and back): unknown.
      {"counter back", stat2("90 0 0 0 0 0 0 0 0 0", "90 0 0 0 0 0 0 0 0 0"),
       stat2("80 0 0 0 0 0 0 0 0 0", "95 0 0 0 0 0 0 0 0 0"), {0, 1}, 1.0, 0.1, -1, -1, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Disturbance d = judge_disturbance(sample(row.start, row.cpus, 10.0, 5.0),
                                            sample(row.end, row.cpus, 10.0 + row.wall, 5.0 + row.own));
    EXPECT_NEAR(d.others_share, row.others, 1e-9);
    EXPECT_NEAR(d.steal_share, row.steal, 1e-9);
    EXPECT_EQ(d.disturbed, row.disturbed);
    EXPECT_NEAR(d.cpu_seconds, row.own, 1e-6);
  }
}

TEST(Disturbance, WholeMachineLineWhenNoMaskIsGiven) {
  ProcessorTimes t;
  ASSERT_TRUE(parse_processor_times("cpu  10 1 2 300 4 5 6 7 0 0\ncpu0 1 1 1 1 1 1 1 1 0 0\n", {}, t));
  EXPECT_EQ(t.busy_ticks, 10 + 1 + 2 + 5 + 6);
  EXPECT_EQ(t.steal_ticks, 7);
  EXPECT_EQ(t.processors, 1);
  EXPECT_FALSE(parse_processor_times("cpu  10 1\n", {}, t));
  EXPECT_EQ(t.busy_ticks, -1);
}

// The system's own figures, in the units they say: the processors' busy time between two
// samples holds this process's own work between them (to a tick a processor).
TEST(Disturbance, ThisMachineCanBeSampled) {
  const ActivitySample a = sample_activity();
  ActivitySample b = a;
  volatile uint64_t spin = 0;
  while (b.process_cpu_ns - a.process_cpu_ns < 200'000'000) {  // 0.2 s of this thread's work
    for (int i = 0; i < 1'000'000; ++i) spin = spin + i;
    b = sample_activity();
    ASSERT_GE(b.process_cpu_ns, a.process_cpu_ns);
    ASSERT_LT(b.wall_ns - a.wall_ns, int64_t{60} * 1'000'000'000) << "the process's CPU time stands still";
  }
  ASSERT_GT(a.times.processors, 0);
  ASSERT_GT(a.ticks_per_second, 0);
  EXPECT_EQ(b.times.processors, a.times.processors);
  const double hz = static_cast<double>(a.ticks_per_second);
  const double busy = static_cast<double>(b.times.busy_ticks - a.times.busy_ticks) / hz;
  const double own = static_cast<double>(b.process_cpu_ns - a.process_cpu_ns) / 1e9;
  EXPECT_GE(busy, own - 2 * a.times.processors / hz) << "busy " << busy << " s, own " << own << " s";
  const Disturbance d = judge_disturbance(a, b);
  EXPECT_TRUE(d.known());
  EXPECT_GE(d.cpu_seconds, 0.2);
}
