// Physical memory: /proc/meminfo's text and the status a test puts in its place.
#include <gtest/gtest.h>

#include <cstdint>

#include "system/memory_status.h"
#include "system/memory_status_seam.h"

// Checks that parse_meminfo turns kB into bytes and prefers MemAvailable to MemFree, and that
// read_memory_status gives a plausible real status, then the one passed to seam_memory_status.
TEST(MemoryTest, ReadsMemInfoAndTheInjectedStatus) {
  MemoryStatus s{};
  ASSERT_TRUE(parse_meminfo(
      "MemTotal:       24684284 kB\nMemFree:  100 kB\nMemAvailable:   24399872 kB\n", s));
  EXPECT_EQ(s.total, 24684284ull * 1024);
  EXPECT_EQ(s.available, 24399872ull * 1024);
  // Without MemAvailable, available falls back to MemFree: 3 kB gives 3072 bytes.
  ASSERT_TRUE(parse_meminfo("MemTotal: 8 kB\nMemFree: 3 kB\n", s));  // older kernels
  EXPECT_EQ(s.available, 3ull * 1024);
  // Without MemTotal the text is refused.
  EXPECT_FALSE(parse_meminfo("MemFree: 3 kB\n", s));

  const MemoryStatus real = read_memory_status();
  EXPECT_GT(real.total, 0u);
  EXPECT_LE(real.available, real.total);
  const MemoryStatus fake{1000, 10};
  seam_memory_status(&fake);
  EXPECT_EQ(read_memory_status().available, 10u);
  seam_memory_status(nullptr);
}
