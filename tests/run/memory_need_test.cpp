// The memory test of a run: the estimate, the memory line and the refusal at the boundary.
#include <gtest/gtest.h>

#include <cstdint>

#include "results/sizes.h"
#include "run/memory_need.h"

TEST(MemoryTest, EstimateAndTheMemoryLineAcrossTheKilobyteSwitch) {
  struct Row {
    int32_t k;
    uint64_t estimate;
    const char* used;
  } rows[] = {
      {0, 57'838, "使用メモリ=57kB"},
      {7, 7'340'526, "使用メモリ=7169kB"},
      {8, 14'680'558, "使用メモリ=15MB"},
      {14, 939'524'590, "使用メモリ=897MB"},
  };
  const MemoryStatus status{24ull << 30, (3ull << 30) + 5};
  for (const Row& r : rows) {
    RunSizes s{};
    ASSERT_TRUE(run_sizes(r.k, s));
    EXPECT_EQ(memory_estimate(s.count), r.estimate);
    EXPECT_EQ(memory_line(status, r.estimate),
              std::string("物理メモリ=24577MB 空きメモリ=3073MB ") + r.used);
  }
}

TEST(MemoryTest, RefusesFromTwentyMebibytesBeyondTheFreeMemory) {
  const uint64_t e = 939'524'590;
  EXPECT_TRUE(memory_fits(e, e - 20'971'520 + 1));
  EXPECT_FALSE(memory_fits(e, e - 20'971'520));
  EXPECT_FALSE(memory_fits(e, 0));
  EXPECT_TRUE(memory_fits(57'838, 0));      // below the slack any free memory will do
  EXPECT_TRUE(memory_fits(e, UINT64_MAX));  // no wrap-around
  EXPECT_TRUE(memory_fits(20'971'520, 1));
  EXPECT_FALSE(memory_fits(20'971'520, 0));
}
