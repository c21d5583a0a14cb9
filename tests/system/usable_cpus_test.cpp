// The default thread count: the cpu.max text, the quota of a cgroup and its ancestors, and the
// affinity mask of the process as the worker pool sees it.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>

#include <string>

#include "support/temp_dir.h"
#include "system/usable_cpus.h"
#include "system/work_pool.h"

namespace {

TEST(UsableCpus, CpuMaxTextGivesTheQuotaRoundedUp) {
  const struct {
    const char* text;
    int cpus;
  } cases[] = {
      {"max 100000\n", 0},      {"200000 100000\n", 2}, {"150000 100000\n", 2},
      {"50000 100000\n", 1},    {"100000 100000", 1},   {"400000 50000\n", 8},
      {"", 0},                  {"max\n", 0},           {"100000\n", 0},
      {"-1 100000\n", 0},       {"abc 100000\n", 0},    {"100000 0\n", 0},
      {"12x 100000\n", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(cpu_max_limit(c.text), c.cpus) << '"' << c.text << '"';
}

// A cgroup tree in a temporary directory: the tightest quota on the way up counts, a missing
// or "max" file sets none.
TEST(UsableCpus, TheTightestQuotaOnTheWayUpCounts) {
  TempDir dir;
  for (const char* d : {"root", "root/a", "root/a/b", "root/a/b/c"}) ASSERT_EQ(mkdir(d, 0755), 0);
  write_file("root/a/cpu.max", "300000 100000\n");
  write_file("root/a/b/cpu.max", "max 100000\n");
  const std::string root = dir.path() + "/root";
  EXPECT_EQ(cgroup_cpu_limit(root, "/a/b/c"), 3);
  EXPECT_EQ(cgroup_cpu_limit(root, "/a/b/c/"), 3);
  EXPECT_EQ(cgroup_cpu_limit(root, "/"), 0);
  EXPECT_EQ(cgroup_cpu_limit(root, "/missing/x"), 0);
  write_file("root/a/b/c/cpu.max", "100000 100000\n");
  EXPECT_EQ(cgroup_cpu_limit(root, "/a/b/c"), 1);
  write_file("root/cpu.max", "200000 100000\n");
  EXPECT_EQ(cgroup_cpu_limit(root, "/a/b"), 2);
}

// Under a mask of one processor (as `taskset -c N` gives), the default pool has one thread;
// with the mask restored, as many as the mask allows.
TEST(UsableCpus, TheDefaultPoolFollowsTheAffinityMask) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(usable_cpus(), 1);
  work_pool_set_threads(0);
  EXPECT_EQ(work_pool_threads(), 1);
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_LE(usable_cpus(), CPU_COUNT(&all));
  work_pool_set_threads(0);
  EXPECT_EQ(work_pool_threads(), usable_cpus());
}

}  // namespace
