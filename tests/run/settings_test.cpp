// The thread default: the count the settings announce is the count the pool runs, for any
// number of usable processors (set through the usable_cpus seam).
#include <gtest/gtest.h>

#include "run/settings.h"
#include "system/thread_default.h"
#include "system/usable_cpus_seam.h"
#include "system/work_pool.h"

namespace {

TEST(ThreadDefault, EveryUsableProcessorUpToTheMost) {
  const struct {
    int usable, threads;
  } cases[] = {{1, 1}, {2, 2}, {4, 4}, {5, 5}, {8, 8}, {64, 64}, {65, 64}, {256, 64}};
  for (const auto& c : cases) {
    seam_usable_cpus(c.usable);
    EXPECT_EQ(thread_default(), c.threads) << c.usable << " usable";
    const ThreadCount count = run_set_threads(0);
    EXPECT_EQ(count.asked, c.threads) << c.usable << " usable";
    EXPECT_EQ(count.started, c.threads) << c.usable << " usable";
    EXPECT_EQ(work_pool_threads(), c.threads) << c.usable << " usable";
  }
  seam_usable_cpus(0);
  run_set_threads(1);
}

}  // namespace
