// The run history as the compute command writes it: a row for a finished run and for a failed
// check, and a history that cannot be written changing neither the run's end nor its files.
#include "run/run_history_note.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "results/grouped_digits_seam.h"
#include "run/commands.h"
#include "system/processor_activity_seam.h"
#include "support/recording_toolkit.h"
#include "support/temp_dir.h"

namespace {

constexpr time_t wall = 1'700'000'000;  // Tue Nov 14 22:13:20 2023 UTC

}  // namespace

TEST(ComputeHistory, AFinishedRunAndAFailedCheckAreEachOneRow) {
  TempDir dir;
  FakeClock clock(wall);
  RecordingToolkit finished(0);
  RunSummary summary;
  ASSERT_EQ(compute_command(finished, 0, &summary), RunEnd::finished);
  RecordingToolkit wrong(0);
  seam_grouped_digits_fault(1);
  EXPECT_EQ(compute_command(wrong, 0), RunEnd::failed);
  seam_grouped_digits_fault(0);
  std::vector<HistoryRun> runs;
  std::string error;
  ASSERT_TRUE(history_read(-1, runs, error)) << error;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].verdict, "correct");
  EXPECT_EQ(runs[1].verdict, "wrong digits");
  for (const HistoryRun& run : runs) {
    EXPECT_EQ(run.started, "2023-11-14T22:13:20Z");
    EXPECT_EQ(run.size_index, 0);
    EXPECT_EQ(run.digits, 16384);
    EXPECT_EQ(run.threads, summary.threads);
    EXPECT_EQ(run.machine.processor, summary.machine.processor);
    EXPECT_GT(run.rounding_distance, 0);
    EXPECT_LT(run.rounding_distance, 0.5);
  }
  EXPECT_EQ(runs[0].nanoseconds, summary.nanoseconds);  // the fake clock's steps, as measured
  EXPECT_EQ(finished.added.back().find("runs.db"), std::string::npos);
}

TEST(ComputeHistory, AHistoryThatCannotBeWrittenIsOneMemoLineAndTheRunStillFinishes) {
  TempDir dir;
  ASSERT_TRUE(std::filesystem::create_directory("runs.db"));
  RecordingToolkit ui(0);
  RunSummary summary;
  EXPECT_EQ(compute_command(ui, 0, &summary), RunEnd::finished);
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, "計算が終了しました。");
  EXPECT_EQ(ui.memo.back().rfind("runs.dbに書き込めませんでした。", 0), 0u) << ui.memo.back();
  EXPECT_EQ(summary.history_note, ui.memo.back());
  EXPECT_EQ(summary.verdict, "correct");
  EXPECT_TRUE(summary.verified);
  EXPECT_EQ(read_file("kiroku.dat").substr(0, 2), std::to_string(summary.stored_seconds) + "\n");
  EXPECT_FALSE(read_file("pi.log").empty());
  EXPECT_EQ(read_file("pi.dat").size(), 18'043u);
}

TEST(ComputeHistory, ARunWhileOtherWorkHeldTheProcessorsSaysSoAndIsKeptAsDisturbed) {
  TempDir dir;
  RecordingToolkit ui(0);
  RunSummary summary;
  seam_other_work(100'000);  // far more than the run's wall time on every processor
  const RunEnd end = compute_command(ui, 0, &summary);
  seam_other_work(0);
  ASSERT_EQ(end, RunEnd::finished);
  EXPECT_TRUE(summary.load.disturbed);
  EXPECT_EQ(summary.load.others_share, 1.0);
  // Known; Windows counts it in clock intervals (15.625 ms), which so short a run may not fill.
  EXPECT_GE(summary.load.cpu_seconds, 0);
  // After the line of the check, before the history's: the time and why it is not comparable.
  const auto verified = std::find_if(ui.memo.begin(), ui.memo.end(), [](const std::string& line) {
    return line.find("全桁が既知の円周率と一致しました。") != std::string::npos;
  });
  ASSERT_NE(verified, ui.memo.end());
  ASSERT_NE(verified + 1, ui.memo.end());
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.3f", summary.seconds);
  EXPECT_EQ(verified[1], std::string(seconds) +
                             "秒　他の処理が同時にプロセッサの100%を使ったため、この時間は比較に使えません。");
  // kiroku.dat keeps its rule (the best time wins); the history marks the run.
  EXPECT_TRUE(summary.new_record);
  std::vector<HistoryRun> runs;
  std::string error;
  ASSERT_TRUE(history_read(-1, runs, error)) << error;
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].load.disturbed);
  EXPECT_TRUE(best_times(runs).empty());
  EXPECT_EQ(best_times(runs, true).size(), 1u);
}
