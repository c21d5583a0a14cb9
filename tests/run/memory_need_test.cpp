// Sizes, elapsed-time texts and the memory test of a run.
#include <gtest/gtest.h>

#include <cstdint>

#include "text/elapsed.h"
#include "run/memory_need.h"
#include "results/sizes.h"
#include "text/texts.h"
#include "system/memory_status_seam.h"

TEST(RunSizes, EveryIndexAndTheEdgesOutside) {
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
  RunSizes s{1, 2, 3, 4, 5};
  EXPECT_FALSE(run_sizes(-1, s));
  EXPECT_FALSE(run_sizes(15, s));
  EXPECT_EQ(s.n, 2);  // untouched on a refusal
}

TEST(FormatElapsed, SplitsIntoHoursAndTwoDigitMinutesAndSeconds) {
  struct Row {
    int32_t s, hours;
    const char *minutes, *seconds;
  } rows[] = {
      {0, 0, "00", "00"},    {59, 0, "00", "59"},     {60, 0, "01", "00"},
      {3725, 1, "02", "05"}, {36000, 10, "00", "00"}, {35'999'999, 9999, "59", "59"},
      {-5, 0, "00", "00"},  // never from the monotonic clock; still well-formed
  };
  for (const Row& r : rows) {
    const ElapsedText t = format_elapsed(r.s);
    EXPECT_EQ(t.hours, r.hours) << r.s;
    EXPECT_STREQ(t.minutes, r.minutes) << r.s;
    EXPECT_STREQ(t.seconds, r.seconds) << r.s;
  }
}

TEST(FormatElapsed, ProgressLines) {
  EXPECT_EQ(elapsed_line(text::initial_done, 3725),
            "   1時間 02分 05秒  初期値の計算を終了しました。");
  EXPECT_EQ(elapsed_line(text::pass_done, 36000, 7),
            "  10時間 00分 00秒   7回目のル－プを終了しました。");
  EXPECT_EQ(elapsed_line(text::result_written, 1),
            "   0時間 00分 01秒  計算結果をpi.datに出力しました。");
}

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

TEST(MemoryTest, ReadsMemInfoAndTheInjectedStatus) {
  MemoryStatus s{};
  ASSERT_TRUE(parse_meminfo(
      "MemTotal:       24684284 kB\nMemFree:  100 kB\nMemAvailable:   24399872 kB\n", s));
  EXPECT_EQ(s.total, 24684284ull * 1024);
  EXPECT_EQ(s.available, 24399872ull * 1024);
  ASSERT_TRUE(parse_meminfo("MemTotal: 8 kB\nMemFree: 3 kB\n", s));  // older kernels
  EXPECT_EQ(s.available, 3ull * 1024);
  EXPECT_FALSE(parse_meminfo("MemFree: 3 kB\n", s));

  const MemoryStatus real = read_memory_status();
  EXPECT_GT(real.total, 0u);
  EXPECT_LE(real.available, real.total);
  const MemoryStatus fake{1000, 10};
  seam_memory_status(&fake);
  EXPECT_EQ(read_memory_status().available, 10u);
  seam_memory_status(nullptr);
}
