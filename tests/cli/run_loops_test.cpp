// The run loops and the history commands' command lines: stress stopped by a planted wrong digit
// in its second run, and the parsing of stress, history, report and a series.
#include "cli/run_loops.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "results/grouped_digits_seam.h"
#include "results/run_history.h"
#include "support/temp_dir.h"

namespace {

std::string contents(std::FILE* f) {
  std::string text;
  std::rewind(f);
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  return text;
}

bool parse(std::vector<const char*> args, CliOptions& options, std::string& error) {
  args.insert(args.begin(), "kelvoru-cli");
  return parse_options(static_cast<int>(args.size()), args.data(), options, error);
}

}  // namespace

TEST(Stress, APlantedWrongDigitInTheSecondRunStopsTheLoopThereAndBlamesTheMachine) {
  TempDir dir;
  CliOptions options;
  std::string error;
  ASSERT_TRUE(parse({"stress", "0", "--runs", "5"}, options, error)) << error;
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  StatusLine status(err, 16384, false);
  TerminalToolkit ui(out, err, status);
  seam_grouped_digits_fault(1, 1);  // the first run's copy is sound, the second's is not
  ::testing::internal::CaptureStderr();
  std::string document;
  const bool right = cli_stress(options, ui, document);
  const std::string said = ::testing::internal::GetCapturedStderr();
  seam_grouped_digits_fault(0);
  EXPECT_FALSE(right);  // exit status 1
  const std::string shown = contents(out);
  EXPECT_NE(shown.find("run    1: "), std::string::npos) << shown;
  EXPECT_EQ(shown.rfind("stress: 16,384 digits, 5 runs, ", 0), 0u) << shown;
  EXPECT_TRUE(std::regex_search(shown, std::regex(", correct, machine (quiet|busy) \\d+%\nrun    2: ")))
      << shown;
  EXPECT_TRUE(std::regex_search(
      shown, std::regex(", wrong digits, machine (quiet|busy) \\d+%\n2 runs, 1 failed, [01] disturbed")))
      << shown;
  EXPECT_EQ(shown.find("run    3"), std::string::npos) << shown;
  EXPECT_NE(said.find("run 2 gave a wrong result: this machine computed wrong digits"),
            std::string::npos) << said;
  EXPECT_NE(contents(err).find("計算結果が既知の円周率と一致しません。"), std::string::npos);
  std::vector<HistoryRun> runs;
  ASSERT_TRUE(history_read(-1, runs, error)) << error;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[1].verdict, verdict_wrong_digits);
  std::fclose(out);
  std::fclose(err);
}

// The times of a loop are those of its right runs that had the processors to themselves; the
// disturbed ones are counted apart.
TEST(Stress, DisturbedRunsAreCountedApartFromTheTimes) {
  const auto run = [](double seconds, const char* verdict, bool disturbed) {
    LoopRun r{0, 16384, 2, seconds, 1e-6, verdict, {}};
    r.load.others_share = disturbed ? 0.4 : 0.01;
    r.load.disturbed = disturbed;
    return r;
  };
  const LoopTimes t = loop_times({run(0.30, "correct", false), run(0.90, "correct", true),
                                  run(0.20, "correct", false), run(0.05, "wrong digits", false),
                                  run(0.40, "correct", false)});
  EXPECT_EQ(t.runs, 5);
  EXPECT_EQ(t.failures, 1);
  EXPECT_EQ(t.disturbed, 1);
  EXPECT_DOUBLE_EQ(t.least, 0.20);
  EXPECT_DOUBLE_EQ(t.median, 0.30);
  EXPECT_DOUBLE_EQ(t.greatest, 0.40);
  const LoopTimes busy = loop_times({run(0.9, "correct", true)});
  EXPECT_EQ(busy.disturbed, 1);
  EXPECT_LT(busy.least, 0);  // no time to give
}

TEST(LoopOptions, StressHistoryReportAndASeriesOnTheCommandLine) {
  const struct {
    std::vector<const char*> args;
    int size_index, size_last, runs;
    double minutes;
    const char* error;  // a part of the usage error, or nullptr when the line is taken
  } rows[] = {
      {{"stress", "6"}, 6, -1, 0, 0, nullptr},
      {{"stress", "1048576", "--runs", "1000"}, 6, -1, 1000, 0, nullptr},
      {{"--minutes=2.5", "stress", "0"}, 0, -1, 0, 2.5, nullptr},
      {{"stress"}, -1, -1, 0, 0, "'stress' needs SIZE"},
      {{"stress", "0", "--runs", "0"}, -1, -1, 0, 0, "invalid --runs '0'"},
      {{"stress", "0", "--minutes", "-1"}, -1, -1, 0, 0, "invalid --minutes '-1'"},
      {{"stress", "0", "--runs", "2", "--minutes", "1"}, -1, -1, 0, 0, "not both"},
      {{"compute", "0", "--runs", "2"}, -1, -1, 0, 0, "with 'stress' only"},
      {{"history"}, -1, -1, 0, 0, nullptr},
      {{"history", "3"}, 3, -1, 0, 0, nullptr},
      {{"history", "3", "4"}, -1, -1, 0, 0, "unexpected argument '4'"},
      {{"report", "--json"}, -1, -1, 0, 0, nullptr},
      {{"report", "0"}, -1, -1, 0, 0, "unexpected argument '0'"},
      {{"compute", "0-10"}, 0, 10, 0, 0, nullptr},
      {{"compute", "16384-65536"}, 0, 2, 0, 0, nullptr},
      {{"compute", "4"}, 4, 4, 0, 0, nullptr},
      {{"compute", "5-5"}, 5, 5, 0, 0, nullptr},
      {{"compute", "6-2"}, -1, -1, 0, 0, "invalid series '6-2': expected FIRST-LAST"},
      {{"compute", "0-15"}, -1, -1, 0, 0, "invalid series '0-15': expected FIRST-LAST"},
      {{"compute", "-3"}, -1, -1, 0, 0, "unknown option '-3'"},
  };
  for (const auto& row : rows) {
    std::string line;
    for (const char* a : row.args) line += std::string(a) + " ";
    SCOPED_TRACE(line);
    CliOptions options;
    std::string error;
    const bool taken = parse(row.args, options, error);
    if (row.error != nullptr) {
      EXPECT_FALSE(taken);
      EXPECT_NE(error.find(row.error), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(taken) << error;
    EXPECT_EQ(options.size_index, row.size_index);
    if (options.command == "compute") {
      EXPECT_EQ(options.size_last, row.size_last);
    }
    EXPECT_EQ(options.runs, row.runs);
    EXPECT_EQ(options.minutes, row.minutes);
  }
}
