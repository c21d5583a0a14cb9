// The commands that read runs.db, over a small history written through the program's own
// writer: two thread counts for one size, several sizes and failed runs, read back through
// history, history SIZE, report and records, as text and as documents. The chosen bests and
// every fact of each run's machine must be what was written.
#include "cli/history_commands.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/command_runs.h"
#include "results/run_history.h"
#include "support/temp_dir.h"
#include "text/format_text.h"

namespace {

using nlohmann::json;

// Two machines whose every fact differs from the other's and from the other facts of its own
// row; the second knows neither its processors nor its memory.
const MachineFacts first_machine{"Test Processor @ 3.00GHz", 4, 0, 8LL << 30, 3LL << 30,
                                 "Linux 6.1.0-test x86_64", "Debian GNU/Linux 12 (bookworm)",
                                 "9.8.7", "GCC 12.2.0", "SSE2"};
const MachineFacts second_machine{"Other Processor", -1, 0, -1, -1, "Linux 5.10.0-old aarch64",
                                  "Alpine 3.19", "9.8.6", "Clang 16.0.6", "AVX2"};

struct Written {
  int32_t k, threads;
  int64_t nanoseconds;
  const char* verdict;
  const MachineFacts* machine;
};

// The fixture's rows, oldest first. Size 0: one thread took 0.140 s, two threads 0.144 s and
// 0.150 s, so the size's best is the single thread; size 1: the two threads' 0.300 s beats one
// thread's 0.320 s, and a faster run with wrong digits is no best; size 2 only failed; size 3
// one run.
const Written fixture[] = {
    {0, 2, 150'000'000, verdict_correct, &first_machine},
    {0, 1, 140'000'000, verdict_correct, &first_machine},
    {0, 2, 144'000'000, verdict_correct, &second_machine},
    {1, 1, 320'000'000, verdict_correct, &first_machine},
    {1, 2, 250'000'000, verdict_wrong_digits, &first_machine},
    {1, 2, 300'000'000, verdict_correct, &first_machine},
    {2, 2, -1, verdict_precision_lost, &second_machine},
    {3, 1, 900'000'000, verdict_correct, &first_machine},
};

HistoryRun history_row(const Written& w, size_t i) {
  HistoryRun run;
  run.started = "2026-12-16T14:0" + std::to_string(i) + ":35Z";
  run.size_index = w.k;
  run.digits = 16384 << w.k;
  run.nanoseconds = w.nanoseconds;
  run.threads = w.threads;
  run.verdict = w.verdict;
  run.rounding_distance = w.nanoseconds < 0 ? -1 : 1.25e-6 * static_cast<double>(i + 1);
  run.machine = *w.machine;
  run.machine.threads = w.threads;
  return run;
}

void write_fixture() {
  for (size_t i = 0; i < std::size(fixture); ++i) {
    std::string message;
    ASSERT_TRUE(history_append(history_row(fixture[i], i), message)) << message;
  }
}

// A count as a document gives it: null when unknown.
json count(int64_t n) { return n < 0 ? json(nullptr) : json(n); }

json machine_document(const MachineFacts& m) {
  return {{"processor", m.processor},
          {"usable_processors", count(m.usable_processors)},
          {"threads", count(m.threads)},
          {"memory_total_bytes", count(m.memory_total)},
          {"memory_available_bytes", count(m.memory_available)},
          {"kernel", m.kernel},
          {"distribution", m.distribution},
          {"version", m.version},
          {"compiler", m.compiler},
          {"instruction_set", m.instruction_set}};
}

struct Shown {
  bool ended_normally;
  std::vector<std::string> lines;
  json document;
};

// Runs a command of the history in the current directory as the terminal program does: the
// memo's lines, and the document under --json.
Shown run_command(bool (*command)(const CliOptions&, TerminalToolkit&, std::string&),
                  const char* name, int32_t size_index, bool as_json) {
  CliOptions options;
  options.command = name;
  options.size_index = size_index;
  options.json = as_json;
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  StatusLine status(err, 16384, false);
  TerminalToolkit ui(out, err, status);
  std::string document;
  Shown shown{command(options, ui, document), {}, json()};
  std::rewind(out);
  std::string line;
  for (int c; (c = std::fgetc(out)) != EOF;) {
    if (c != '\n') {
      line += static_cast<char>(c);
    } else {
      shown.lines.push_back(line);
      line.clear();
    }
  }
  std::fclose(out);
  std::fclose(err);
  if (as_json) shown.document = json::parse(document, nullptr, false);
  return shown;
}

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

// history and history SIZE: every row (or the size's rows) oldest first, each with its own
// threads, time, verdict and the whole machine it was made on.
TEST(HistoryCommands, HistoryGivesEveryRowWithItsWholeMachine) {
  TempDir dir;
  write_fixture();
  for (const int32_t size : {-1, 0, 2}) {
    SCOPED_TRACE("history " + std::to_string(size));
    std::vector<size_t> expected;  // fixture rows, oldest first
    for (size_t i = 0; i < std::size(fixture); ++i)
      if (size < 0 || fixture[i].k == size) expected.push_back(i);

    const Shown text = run_command(cli_history, "history", size, false);
    EXPECT_TRUE(text.ended_normally);
    ASSERT_EQ(text.lines.size(), expected.size() + 1);
    for (size_t j = 0; j < expected.size(); ++j) {
      const Written& w = fixture[expected[j]];
      char line[160];
      std::snprintf(line, sizeof line, "%5zu  2026-12-16T14:0%zu:35Z  %7d  %11s", expected[j] + 1,
                    expected[j], w.threads, with_commas(16384 << w.k).c_str());
      EXPECT_EQ(text.lines[j + 1].rfind(line, 0), 0u) << text.lines[j + 1];
      // The verdict, then the machine's load: unknown ("-") for rows written without it.
      char tail[64];
      std::snprintf(tail, sizeof tail, "  %-14s  -", verdict_text(w.verdict));
      EXPECT_TRUE(text.lines[j + 1].ends_with(tail)) << text.lines[j + 1];
    }

    const Shown document = run_command(cli_history, "history", size, true);
    const json& d = document.document;
    ASSERT_TRUE(d.is_object());
    EXPECT_EQ(d["command"], "history");
    EXPECT_FALSE(d.contains("error"));
    ASSERT_EQ(d["runs"].size(), expected.size());
    for (size_t j = 0; j < expected.size(); ++j) {
      const HistoryRun written = history_row(fixture[expected[j]], expected[j]);
      const json& run = d["runs"][j];
      SCOPED_TRACE(run.dump());
      EXPECT_EQ(run["row"], expected[j] + 1);
      EXPECT_EQ(run["started"], written.started);
      EXPECT_EQ(run["size_index"], written.size_index);
      EXPECT_EQ(run["digits"], written.digits);
      EXPECT_EQ(run["nanoseconds"], count(written.nanoseconds));
      if (written.nanoseconds < 0) {
        EXPECT_TRUE(run["seconds"].is_null());
      } else {
        EXPECT_DOUBLE_EQ(run["seconds"].get<double>(), written.nanoseconds / 1e9);
      }
      EXPECT_EQ(run["threads"], written.threads);
      EXPECT_EQ(run["verdict"], written.verdict);
      if (written.rounding_distance < 0) {
        EXPECT_TRUE(run["largest_rounding_distance"].is_null());
      } else {
        EXPECT_DOUBLE_EQ(run["largest_rounding_distance"].get<double>(), written.rounding_distance);
      }
      EXPECT_EQ(run["machine"], machine_document(written.machine));
    }
  }
}

// report and records choose, among the correct runs only, the best time of each size and
// thread count, with (report, and both documents) the median, the runs counted and the date of
// the best.
TEST(HistoryCommands, ReportAndRecordsChooseTheBestOfTheCorrectRuns) {
  TempDir dir;
  write_fixture();
  const Shown report = run_command(cli_report, "report", -1, false);
  EXPECT_TRUE(report.ended_normally);
  const std::vector<std::string> table(report.lines.end() - 9, report.lines.end());
  EXPECT_EQ(table, (std::vector<std::string>{
                       "| digits | threads | best (s) | median (s) | runs | best on |",
                       "|---:|---:|---:|---:|---:|---|",
                       "| 16,384 | 1 | 0.140 | 0.140 | 1 | 2026-12-16 |",
                       "| 16,384 | 2 | 0.144 | 0.144 | 2 | 2026-12-16 |",
                       "| 32,768 | 1 | 0.320 | 0.320 | 1 | 2026-12-16 |",
                       "| 32,768 | 2 | 0.300 | 0.300 | 1 | 2026-12-16 |",
                       "| 131,072 | 1 | 0.900 | 0.900 | 1 | 2026-12-16 |", "",
                       "Runs made while other work used the processors are left out (--all counts "
                       "them)."}));

  const json chosen = json::parse(R"([
      {"size_index": 0, "digits": 16384, "threads": 1, "best_seconds": 0.14,
       "median_seconds": 0.14, "runs": 1, "best_started": "2026-12-16T14:01:35Z"},
      {"size_index": 0, "digits": 16384, "threads": 2, "best_seconds": 0.144,
       "median_seconds": 0.144, "runs": 2, "best_started": "2026-12-16T14:02:35Z"},
      {"size_index": 1, "digits": 32768, "threads": 1, "best_seconds": 0.32,
       "median_seconds": 0.32, "runs": 1, "best_started": "2026-12-16T14:03:35Z"},
      {"size_index": 1, "digits": 32768, "threads": 2, "best_seconds": 0.3,
       "median_seconds": 0.3, "runs": 1, "best_started": "2026-12-16T14:05:35Z"},
      {"size_index": 3, "digits": 131072, "threads": 1, "best_seconds": 0.9,
       "median_seconds": 0.9, "runs": 1, "best_started": "2026-12-16T14:07:35Z"}])");
  EXPECT_EQ(run_command(cli_report, "report", -1, true).document["best"], chosen);

  const Shown records = run_command(cli_records, "records", -1, false);
  EXPECT_TRUE(records.ended_normally);
  for (const char* line : {"Best times in runs.db, by threads:",
                           "     16,384 digits, threads  1:      0.140 s",
                           "     16,384 digits, threads  2:      0.144 s",
                           "     32,768 digits, threads  1:      0.320 s",
                           "     32,768 digits, threads  2:      0.300 s",
                           "    131,072 digits, threads  1:      0.900 s"})
    EXPECT_TRUE(has_line(records.lines, line)) << line;
  EXPECT_EQ(run_command(cli_records, "records", -1, true).document["history_best"], chosen);
}

// The report's lines name each fact of the machine in its place, a count that is unknown as
// "unknown"; the memory available is its own figure, not the total's.
TEST(HistoryCommands, TheReportNamesEveryFactOfTheMachine) {
  const struct {
    const MachineFacts* machine;
    const char* hardware;
  } rows[] = {
      {&first_machine,
       "- Machine: Test Processor @ 3.00GHz, 4 logical processors, 8.0 GiB memory (3.0 GiB "
       "available)"},
      {&second_machine,
       "- Machine: Other Processor, unknown logical processors, unknown memory (unknown "
       "available)"},
  };
  for (const auto& row : rows) {
    const MachineFacts& m = *row.machine;
    const std::vector<std::string> lines = report_lines(m, {}, false);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "### kelvoru " + m.version + ": times of pi on this machine");
    EXPECT_EQ(lines[2], row.hardware);
    EXPECT_EQ(lines[3], "- System: " + m.distribution + ", " + m.kernel);
    EXPECT_EQ(lines[4], "- Build: kelvoru " + m.version + ", " + m.compiler + ", " +
                            m.instruction_set + " kernels");
  }
}

// What else the processors did, as history, stress and the series show it.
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

TEST(HistoryCommands, ReportLinesOfEachSizeAndThreadCountAndWhichRunsTheyCount) {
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
