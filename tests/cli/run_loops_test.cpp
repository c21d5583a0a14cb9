// The run loops and the history commands' command lines: the figures a loop adds up, a clean
// stress and a clean series to their ends, stress stopped by a planted wrong digit in its second
// run, and the parsing of stress, history, report and a series.
#include "cli/run_loops.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "results/grouped_digits_seam.h"
#include "results/run_history.h"
#include "support/temp_dir.h"
#include "system/processor_activity_seam.h"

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

// Runs a loop command line in the current directory as the terminal program does, with the
// memo and the warnings captured; the document, stdout and stderr come back.
struct LoopEnd {
  bool right;
  nlohmann::json document;
  std::string shown, warned;
};
LoopEnd run_loop(const std::vector<const char*>& args,
                 bool (*command)(const CliOptions&, TerminalToolkit&, std::string&)) {
  CliOptions options;
  std::string error;
  EXPECT_TRUE(parse(args, options, error)) << error;
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  StatusLine status(err, 16384, false);
  TerminalToolkit ui(out, err, status);
  std::string document;
  ::testing::internal::CaptureStderr();
  const bool right = command(options, ui, document);
  ::testing::internal::GetCapturedStderr();
  LoopEnd end{right, nlohmann::json::parse(document, nullptr, false), contents(out), contents(err)};
  std::fclose(out);
  std::fclose(err);
  return end;
}

LoopRun correct_run(double seconds) { return {0, 16384, 2, seconds, 1e-6, verdict_correct, {}}; }

}  // namespace

// The least, median and greatest of the correct runs only (none of them disturbed here): the median of an even count is the
// mean of the middle two, of an odd count the middle one; no correct run has no times.
TEST(LoopTimes, LeastMedianAndGreatestOfTheCorrectRuns) {
  const LoopRun wrong{0, 16384, 2, 0.01, 0.6, verdict_precision_lost, {}};
  const LoopRun failed{0, 16384, 2, -1, -1, "", {}};
  const struct {
    std::vector<LoopRun> runs;
    LoopTimes times;
  } rows[] = {
      {{correct_run(0.5)}, {1, 0, 0, 0.5, 0.5, 0.5, 0}},
      {{correct_run(0.6), correct_run(0.4)}, {2, 0, 0, 0.4, 0.5, 0.6, 40}},
      {{correct_run(0.3), correct_run(0.9), correct_run(0.4)}, {3, 0, 0, 0.3, 0.4, 0.9, 150}},
      {{correct_run(0.8), correct_run(0.2), correct_run(0.4), correct_run(0.6)},
       {4, 0, 0, 0.2, 0.5, 0.8, 120}},
      {{correct_run(0.4), wrong, correct_run(0.6)}, {3, 1, 0, 0.4, 0.5, 0.6, 40}},
      {{wrong, failed}, {2, 2, 0, -1, -1, -1, -1}},
      {{}, {0, 0, 0, -1, -1, -1, -1}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.runs.size() << " runs, median " << row.times.median);
    const LoopTimes t = loop_times(row.runs);
    EXPECT_EQ(t.runs, row.times.runs);
    EXPECT_EQ(t.failures, row.times.failures);
    EXPECT_DOUBLE_EQ(t.least, row.times.least);
    EXPECT_DOUBLE_EQ(t.median, row.times.median);
    EXPECT_DOUBLE_EQ(t.greatest, row.times.greatest);
    EXPECT_NEAR(t.spread_percent, row.times.spread_percent, 1e-9);
  }
}

// A clean stress of two runs makes both, each a line, and its document counts them with the
// least, the median (the mean of the two) and the greatest of their times. (The machine's load
// is made unknown, so that a busy machine does not leave the runs out of the times.)
TEST(Stress, ACleanLoopMakesEveryRunAskedFor) {
  TempDir dir;
  seam_processor_times_unknown(true);
  const LoopEnd end = run_loop({"--json", "stress", "0", "--runs", "2"}, cli_stress);
  seam_processor_times_unknown(false);
  EXPECT_TRUE(end.right);
  EXPECT_NE(end.shown.find("run    2: "), std::string::npos) << end.shown;
  EXPECT_EQ(end.shown.find("run    3"), std::string::npos) << end.shown;
  EXPECT_NE(end.shown.find("\n2 runs, 0 failed, 0 disturbed (left out of the times); time least "),
            std::string::npos)
      << end.shown;
  EXPECT_EQ(end.document["disturbed_count"], 0);
  const nlohmann::json& d = end.document;
  ASSERT_TRUE(d.is_object());
  EXPECT_EQ(d["command"], "stress");
  EXPECT_EQ(d["run_count"], 2);
  EXPECT_EQ(d["failures"], 0);
  EXPECT_EQ(d["wrong_result"], false);
  ASSERT_EQ(d["runs"].size(), 2u);
  for (const nlohmann::json& run : d["runs"]) {
    EXPECT_EQ(run["digits"], 16384);
    EXPECT_EQ(run["verdict"], "correct");
    EXPECT_GT(run["seconds"].get<double>(), 0.0);
  }
  const double first = d["runs"][0]["seconds"], second = d["runs"][1]["seconds"];
  const double least = d["least_seconds"], median = d["median_seconds"],
               greatest = d["greatest_seconds"];
  EXPECT_DOUBLE_EQ(least, std::min(first, second));
  EXPECT_DOUBLE_EQ(greatest, std::max(first, second));
  EXPECT_LE(least, median);
  EXPECT_LE(median, greatest);
  EXPECT_DOUBLE_EQ(median, (least + greatest) / 2);
  std::vector<HistoryRun> rows;
  std::string error;
  ASSERT_TRUE(history_read(-1, rows, error)) << error;
  EXPECT_EQ(rows.size(), 2u);
}

// A series runs every size from the first to the last, in order, each with its time.
TEST(Series, EverySizeFromTheFirstToTheLastInOrder) {
  TempDir dir;
  const LoopEnd end = run_loop({"--json", "compute", "0-1"}, cli_series);
  EXPECT_TRUE(end.right);
  const nlohmann::json& d = end.document;
  ASSERT_TRUE(d.is_object());
  EXPECT_EQ(d["command"], "series");
  ASSERT_EQ(d["runs"].size(), 2u) << d.dump();
  const int digits[] = {16384, 32768};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(digits[i]);
    const nlohmann::json& run = d["runs"][i];
    EXPECT_EQ(run["size_index"], i);
    EXPECT_EQ(run["digits"], digits[i]);
    EXPECT_EQ(run["verdict"], "correct");
    EXPECT_GT(run["seconds"].get<double>(), 0.0);
  }
  // Times of different sizes have no least, median or spread that means anything.
  for (const char* member : {"least_seconds", "median_seconds", "greatest_seconds", "spread_percent"})
    EXPECT_FALSE(d.contains(member)) << member;
}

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

TEST(Stress, AnyTimeGivenMakesAtLeastOneRun) {
  TempDir dir;
  CliOptions options;
  std::string error;
  ASSERT_TRUE(parse({"stress", "0", "--minutes", "0.000000001"}, options, error)) << error;
  std::FILE* out = std::tmpfile();
  StatusLine status(stderr, 16384, false);
  TerminalToolkit ui(out, stderr, status);
  std::string document;
  EXPECT_TRUE(cli_stress(options, ui, document));
  const std::string shown = contents(out);
  EXPECT_NE(shown.find("run    1: "), std::string::npos) << shown;
  EXPECT_EQ(shown.find("run    2: "), std::string::npos) << shown;
  std::fclose(out);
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
      {{"stress", "0", "--minutes", "0.000000001"}, 0, -1, 0, 0.000000001, nullptr},
      {{"stress", "0", "--minutes", "0x10"}, -1, -1, 0, 0, "invalid --minutes '0x10'"},
      {{"stress", "0", "--minutes", "1e1"}, -1, -1, 0, 0, "invalid --minutes '1e1'"},
      {{"stress", "0", "--minutes", "1."}, -1, -1, 0, 0, "invalid --minutes '1.'"},
      {{"stress", "0", "--minutes", "infinity"}, -1, -1, 0, 0, "invalid --minutes 'infinity'"},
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
