// The sizes: every list index, its digit count and the edges outside.
#include <gtest/gtest.h>

#include <cstdint>

#include "results/sizes.h"

TEST(RunSizes, EveryIndexAndTheEdgesOutside) {
  // Each row is index, n, count, digits, loops: n is 4096 << k, count n + 2, digits 4n and loops
  // 11 + k, so index 10 gives 4,194,304, 4,194,306, 16,777,216 and 21.
  const RunSizes rows[] = {
      {0, 4096, 4098, 16384, 11},
      {1, 8192, 8194, 32768, 12},
      {2, 16384, 16386, 65536, 13},
      {3, 32768, 32770, 131072, 14},
      {4, 65536, 65538, 262144, 15},
      {5, 131072, 131074, 524288, 16},
      {6, 262144, 262146, 1048576, 17},
      {7, 524288, 524290, 2097152, 18},
      {8, 1048576, 1048578, 4194304, 19},
      {9, 2097152, 2097154, 8388608, 20},
      {10, 4194304, 4194306, 16777216, 21},
      {11, 8388608, 8388610, 33554432, 22},
      {12, 16777216, 16777218, 67108864, 23},
      {13, 33554432, 33554434, 134217728, 24},
      {14, 67108864, 67108866, 268435456, 25},
  };
  for (const RunSizes& r : rows) {
    RunSizes s{};
    ASSERT_TRUE(run_sizes(r.k, s));
    EXPECT_EQ(s.n, r.n) << r.k;
    EXPECT_EQ(s.count, r.count) << r.k;
    EXPECT_EQ(s.digits, r.digits) << r.k;
    EXPECT_EQ(s.loops, r.loops) << r.k;
  }
  // Non-zero fields show whether a refused index writes anything; −1 and 15 lie just outside 0 …
  // 14.
  RunSizes s{1, 2, 3, 4, 5};
  EXPECT_FALSE(run_sizes(-1, s));
  EXPECT_FALSE(run_sizes(15, s));
  EXPECT_EQ(s.n, 2);  // untouched on a refusal
}
