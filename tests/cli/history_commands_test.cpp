// What the history's commands print of the processors' load and of the best times: the report's
// table per size and thread count, and the load word of history, stress and the series.
#include "cli/history_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(HistoryCommands, LoadWords) {
  const struct {
    double others, steal;
    bool disturbed;
    const char* shown;
  } rows[] = {
      {-1, -1, false, "-"},  // a row of an older history
      {0.02, 0, false, "quiet 2%"},
      {0.10, 0, false, "quiet 10%"},
      {0.43, 0, true, "busy 43%"},
      {0.01, 0.08, true, "stolen 8%"},
  };
  for (const auto& r : rows) {
    Disturbance load;
    load.others_share = r.others;
    load.steal_share = r.steal;
    load.disturbed = r.disturbed;
    EXPECT_EQ(load_text(load), r.shown);
  }
}

TEST(HistoryCommands, ReportGivesEachSizeAndThreadCountWithItsMedianRunsAndDate) {
  MachineFacts m{"AMD EPYC", 2, 2, 1 << 30, 1 << 29, "Linux 6.1", "Debian 12", "1.0.0", "GCC 12",
                 "AVX2"};
  const std::vector<BestTime> best = {
      {0, 16384, 1, 30'000'000, 31'000'000, 3, "2026-12-16T14:03:35Z"},
      {0, 16384, 2, 21'000'000, 25'600'000, 4, "2026-12-17T09:00:00Z"},
  };
  const std::vector<std::string> lines = report_lines(m, best, false);
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "### kelvoru 1.0.0: times of pi on this machine");
  EXPECT_EQ(lines[2], "- Machine: AMD EPYC, 2 logical processors, 1.0 GiB memory (0.5 GiB available)");
  EXPECT_EQ(lines[6], "| digits | threads | best (s) | median (s) | runs | best on |\n|---:|---:|---:|---:|---:|---|");
  EXPECT_EQ(lines[7], "| 16,384 | 1 | 0.030 | 0.031 | 3 | 2026-12-16 |");
  EXPECT_EQ(lines[8], "| 16,384 | 2 | 0.021 | 0.026 | 4 | 2026-12-17 |");
  EXPECT_EQ(lines[10], "Runs made while other work used the processors are left out (--all counts them).");
  EXPECT_EQ(report_lines(m, {}, true)[6], "No run in runs.db yet.");
  EXPECT_EQ(report_lines(m, {}, true).back(),
            "Every correct run is counted, also those made while other work used the processors.");
}
