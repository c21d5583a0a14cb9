// The run history in runs.db: rows written and read back, the best times, a damaged file moved
// aside (never deleted), and a file that cannot be written reported without harm.
#include "results/run_history.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/recording_toolkit.h"
#include "support/temp_dir.h"

namespace {

HistoryRun run_of(int32_t k, int32_t threads, int64_t nanoseconds, const char* verdict) {
  HistoryRun run;
  run.started = "2026-12-16T14:03:35Z";
  run.size_index = k;
  run.digits = 16384 << k;
  run.nanoseconds = nanoseconds;
  run.threads = threads;
  run.verdict = verdict;
  run.rounding_distance = nanoseconds < 0 ? -1 : 1.5e-6;
  run.machine = gather_machine_facts(threads);
  run.load = {nanoseconds < 0 ? -1 : nanoseconds / 1.5e9, 0.02, 0.0, false};
  return run;
}

// run with other work at others of the processors' time (disturbed above a tenth).
HistoryRun loaded(HistoryRun run, double others) {
  run.load.others_share = others;
  run.load.disturbed = others > 0.1;
  return run;
}

// The names in the current directory that start with prefix.
std::vector<std::string> names_starting(const std::string& prefix) {
  std::vector<std::string> found;
  DIR* d = opendir(".");
  while (const dirent* e = readdir(d))
    if (std::string(e->d_name).rfind(prefix, 0) == 0) found.push_back(e->d_name);
  closedir(d);
  return found;
}

}  // namespace

TEST(RunHistory, RowsComeBackAsWrittenAndTheBestTimeOfEachSizeAndThreadCount) {
  TempDir dir;
  std::vector<HistoryRun> runs;
  std::string message;
  ASSERT_TRUE(history_read(-1, runs, message)) << message;  // no file: an empty history
  EXPECT_TRUE(runs.empty());
  EXPECT_FALSE(file_exists("runs.db"));
  const HistoryRun written[] = {
      run_of(0, 2, 71'860'026, verdict_correct),     run_of(0, 2, 65'000'001, verdict_correct),
      run_of(0, 1, 90'000'000, verdict_correct),     run_of(1, 2, 50'000'000, verdict_wrong_digits),
      run_of(1, 2, -1, verdict_precision_lost),      run_of(1, 2, 150'000'000, verdict_correct),
  };
  for (const HistoryRun& run : written) {
    ASSERT_TRUE(history_append(run, message)) << message;
    EXPECT_EQ(message, "");
  }
  ASSERT_TRUE(history_read(-1, runs, message)) << message;
  ASSERT_EQ(runs.size(), std::size(written));
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    const HistoryRun& r = runs[i];
    EXPECT_EQ(r.id, static_cast<int64_t>(i + 1));
    EXPECT_EQ(r.started, written[i].started);
    EXPECT_EQ(r.size_index, written[i].size_index);
    EXPECT_EQ(r.digits, written[i].digits);
    EXPECT_EQ(r.nanoseconds, written[i].nanoseconds);
    EXPECT_EQ(r.threads, written[i].threads);
    EXPECT_EQ(r.verdict, written[i].verdict);
    EXPECT_EQ(r.rounding_distance, written[i].rounding_distance);
    const MachineFacts& m = r.machine;
    const MachineFacts& w = written[i].machine;
    EXPECT_EQ(m.processor, w.processor);
    EXPECT_EQ(m.usable_processors, w.usable_processors);
    EXPECT_EQ(m.threads, w.threads);
    EXPECT_EQ(m.memory_total, w.memory_total);
    EXPECT_EQ(m.memory_available, w.memory_available);
    EXPECT_EQ(m.kernel, w.kernel);
    EXPECT_EQ(m.distribution, w.distribution);
    EXPECT_EQ(m.version, w.version);
    EXPECT_EQ(m.compiler, w.compiler);
    EXPECT_EQ(m.instruction_set, w.instruction_set);
    EXPECT_EQ(r.load.cpu_seconds, written[i].load.cpu_seconds);
    EXPECT_EQ(r.load.others_share, written[i].load.others_share);
    EXPECT_EQ(r.load.steal_share, written[i].load.steal_share);
    EXPECT_FALSE(r.load.disturbed);
  }
  ASSERT_TRUE(history_read(1, runs, message)) << message;
  EXPECT_EQ(runs.size(), 3u);
  ASSERT_TRUE(history_read(-1, runs, message));
  const std::vector<BestTime> best = best_times(runs);
  ASSERT_EQ(best.size(), 3u);  // size 0 with 1 and 2 threads, size 1 (only its correct run)
  EXPECT_EQ(best[0].size_index, 0);
  EXPECT_EQ(best[0].threads, 1);
  EXPECT_EQ(best[0].nanoseconds, 90'000'000);
  EXPECT_EQ(best[1].threads, 2);
  EXPECT_EQ(best[1].nanoseconds, 65'000'001);
  EXPECT_EQ(best[2].size_index, 1);
  EXPECT_EQ(best[2].nanoseconds, 150'000'000);
}

TEST(RunHistory, ADamagedFileIsMovedAsideWithItsDateAndANewHistoryStarted) {
  TempDir dir;
  FakeClock clock(1'700'000'000);  // Tue Nov 14 22:13:20 2023 UTC
  const std::string damaged[] = {std::string(4096, 'x'), std::string(8192, 'y')};
  const char* const aside[] = {"runs.db.damaged-20231114T221320Z",
                               "runs.db.damaged-20231114T221320Z-2"};
  for (int i = 0; i < 2; ++i) {  // the second time the dated name is taken
    SCOPED_TRACE("damaged file " + std::to_string(i + 1));
    write_file("runs.db", damaged[i]);
    std::string message;
    ASSERT_TRUE(history_append(run_of(0, 2, 71'860'026 + i, verdict_correct), message));
    EXPECT_NE(message.find(aside[i]), std::string::npos) << message;
    std::vector<HistoryRun> runs;
    ASSERT_TRUE(history_read(-1, runs, message)) << message;
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].nanoseconds, 71'860'026 + i);
  }
  EXPECT_EQ(read_file(aside[0]), damaged[0]);
  EXPECT_EQ(read_file(aside[1]), damaged[1]);
  EXPECT_EQ(names_starting("runs.db.").size(), 2u);
}

TEST(RunHistory, AFileThatCannotBeWrittenIsAWarningAndStaysAsItWas) {
  TempDir dir;
  ASSERT_EQ(mkdir("runs.db", 0755), 0);
  std::string message;
  EXPECT_FALSE(history_append(run_of(0, 2, 1, verdict_correct), message));
  EXPECT_EQ(message.rfind("runs.dbに書き込めませんでした。", 0), 0u) << message;
  struct stat st;
  ASSERT_EQ(stat("runs.db", &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_TRUE(names_starting("runs.db.").empty());
  std::vector<HistoryRun> runs;
  EXPECT_FALSE(history_read(-1, runs, message));
  EXPECT_EQ(message.rfind("runs.dbを読み込めませんでした。", 0), 0u) << message;
}

TEST(RunHistory, BestTimesLeaveDisturbedRunsOutUnlessAskedAndGiveMedianCountAndDate) {
  std::vector<HistoryRun> runs = {
      run_of(0, 2, 90, verdict_correct),          loaded(run_of(0, 2, 10, verdict_correct), 0.43),
      run_of(0, 2, 70, verdict_correct),          run_of(0, 2, 80, verdict_correct),
      loaded(run_of(0, 2, 60, verdict_correct), 0.1),  // at the limit: still comparable
      run_of(0, 2, 5, verdict_wrong_digits),      loaded(run_of(1, 1, 20, verdict_correct), 0.9),
  };
  runs[4].started = "2026-12-17T09:00:00Z";
  runs[6].load = Disturbance{};  // a row of an older history: load unknown, counted
  runs[6].load.disturbed = false;
  struct Case {
    bool with_disturbed;
    int64_t best, median;
    int32_t count;
    const char* started;
  } cases[] = {{false, 60, 70, 4, "2026-12-17T09:00:00Z"}, {true, 10, 70, 5, "2026-12-16T14:03:35Z"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.with_disturbed ? "with disturbed runs" : "undisturbed runs");
    const std::vector<BestTime> best = best_times(runs, c.with_disturbed);
    ASSERT_EQ(best.size(), 2u);
    EXPECT_EQ(best[0].nanoseconds, c.best);
    EXPECT_EQ(best[0].median_nanoseconds, c.median);
    EXPECT_EQ(best[0].runs, c.count);
    EXPECT_EQ(best[0].started, c.started);
    EXPECT_EQ(best[1].size_index, 1);
    EXPECT_EQ(best[1].runs, 1);
  }
}

TEST(RunHistory, AHistoryOfTheEarlierLayoutIsReadAndGainsTheLoadColumns) {
  TempDir dir;
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open("runs.db", &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE runs (id INTEGER PRIMARY KEY, started TEXT NOT NULL, "
                         "size_index INTEGER NOT NULL, digits INTEGER NOT NULL, seconds REAL, "
                         "nanoseconds INTEGER, threads INTEGER NOT NULL, verdict TEXT NOT NULL, "
                         "rounding_distance REAL, version TEXT NOT NULL, processor TEXT NOT NULL, "
                         "usable_processors INTEGER, memory_total INTEGER, memory_available "
                         "INTEGER, kernel TEXT NOT NULL, distribution TEXT NOT NULL, compiler "
                         "TEXT NOT NULL, instruction_set TEXT NOT NULL);"
                         "INSERT INTO runs VALUES (1, '2026-12-15T10:00:00Z', 0, 16384, 0.07, "
                         "70000000, 2, 'correct', 1e-6, '1.0', 'cpu', 2, 1, 1, 'Linux', 'Debian', "
                         "'GCC', 'AVX2')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  std::vector<HistoryRun> runs;
  std::string message;
  ASSERT_TRUE(history_read(-1, runs, message)) << message;  // read as it is, not changed
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FALSE(runs[0].load.known());
  EXPECT_EQ(runs[0].load.cpu_seconds, -1);
  EXPECT_FALSE(runs[0].load.disturbed);
  ASSERT_TRUE(history_append(loaded(run_of(0, 1, 99, verdict_correct), 0.5), message)) << message;
  ASSERT_TRUE(history_read(-1, runs, message)) << message;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].nanoseconds, 70'000'000);
  EXPECT_FALSE(runs[0].load.known());
  EXPECT_TRUE(runs[1].load.disturbed);
  EXPECT_EQ(runs[1].load.others_share, 0.5);
}
