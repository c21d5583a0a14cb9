// The run history in runs.db: rows written and read back, the best times, a damaged file moved
// aside (never deleted), a file that cannot be written reported without harm, and a file that
// another user or program planted: nothing in it runs or hangs, rows that cannot be a run's are
// skipped, its texts come back printable.
#include "results/run_history.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/planted_history.h"
#include "support/recording_toolkit.h"
#include "text/printable_text.h"
#include "support/temp_dir.h"

namespace {

// Builds a run of list index k with the digit count the reader requires of that index (16384 << k,
// so index 1 gives 32768). A negative time stands for a run with no time, so its rounding distance
// and CPU seconds are −1 too. The load's fields, in the order the read-back test compares them,
// are CPU seconds (the time over 1.5e9), others' share 0.02, steal share 0 and not disturbed.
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
  // Strictly above a tenth: a share of exactly 0.1 stays undisturbed, which the best-times test
  // relies on.
  run.load.disturbed = others > 0.1;
  return run;
}

// The names in the current directory that start with prefix.
std::vector<std::string> names_starting(const std::string& prefix) {
  std::vector<std::string> found;
  // Every entry of the directory is looked at, so any extra file beginning with the prefix shows
  // up in the counts the tests make.
  DIR* d = opendir(".");
  while (const dirent* e = readdir(d))
    if (std::string(e->d_name).rfind(prefix, 0) == 0) found.push_back(e->d_name);
  closedir(d);
  return found;
}

// The columns that a row of row() fills.
constexpr char row_columns[] =
    "started, size_index, digits, nanoseconds, threads, rounding_distance, verdict, version, "
    "kernel, distribution, compiler, instruction_set, processor";

// An insert of one row: values for started … rounding_distance, then processor and kernel.
std::string row(const std::string& figures, const std::string& processor = "'cpu'",
                const std::string& kernel = "'k'") {
  // The figures fill the first six columns, and 'correct' and fixed texts fill the rest in
  // row_columns' order. Kernel and processor are spliced in as SQL expressions, not quoted values,
  // so a caller can pass char(), x'' or printf() calls.
  return "INSERT INTO runs (" + std::string(row_columns) + ") VALUES (" + figures +
         ", 'correct', 'v', " + kernel + ", 'd', 'c', 'i', " + processor + ");";
}

// A query that never ends: a recursive CTE whose WHERE never stops it.
constexpr char endless[] =
    "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i > 0) "
    "SELECT count(*) FROM r";

}  // namespace

TEST(RunHistory, RowsComeBackAsWrittenAndTheBestTimeOfEachSizeAndThreadCount) {
  TempDir dir;
  std::vector<HistoryRun> runs;
  std::string message;
  ASSERT_TRUE(history_read(-1, runs, message)) << message;  // no file: an empty history
  EXPECT_TRUE(runs.empty());
  // Reading an absent history does not create runs.db.
  EXPECT_FALSE(file_exists("runs.db"));
  // Six runs: size 0 with two and with one thread, then size 1 with wrong digits, without a time,
  // and correct, so best_times has runs to leave out.
  const HistoryRun written[] = {
      run_of(0, 2, 71'860'026, verdict_correct),     run_of(0, 2, 65'000'001, verdict_correct),
      run_of(0, 1, 90'000'000, verdict_correct),     run_of(1, 2, 50'000'000, verdict_wrong_digits),
      run_of(1, 2, -1, verdict_precision_lost),      run_of(1, 2, 150'000'000, verdict_correct),
  };
  for (const HistoryRun& run : written) {
    // Every append succeeds with no warning, so the ids come back as 1 … 6 in the order written.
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
    // Compared exactly: the double comes back unchanged, including the −1 of the run without a
    // time.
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
    // run_of never marks a run disturbed, and the read gives the flag back as written.
    EXPECT_FALSE(r.load.disturbed);
  }
  // A first argument other than −1 keeps only that size index, here the three size-1 runs; the
  // vector is replaced, not appended to, so every row is read again before best_times.
  ASSERT_TRUE(history_read(1, runs, message)) << message;
  EXPECT_EQ(runs.size(), 3u);
  ASSERT_TRUE(history_read(-1, runs, message));
  const std::vector<BestTime> best = best_times(runs);
  ASSERT_EQ(best.size(), 3u);  // size 0 with 1 and 2 threads, size 1 (only its correct run)
  // Sorted by size index, then thread count: size 0 gives 90,000,000 with one thread and the lower
  // 65,000,001 of its two runs with two; size 1 loses its wrong-digit and timeless runs, leaving
  // 150,000,000 though it is the slowest.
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
  // Two lengths of bytes that are no SQLite file, so each append has to move runs.db aside before
  // starting a new history.
  const std::string damaged[] = {std::string(4096, 'x'), std::string(8192, 'y')};
  const char* const aside[] = {"runs.db.damaged-20231114T221320Z",
                               "runs.db.damaged-20231114T221320Z-2"};
  for (int i = 0; i < 2; ++i) {  // the second time the dated name is taken
    SCOPED_TRACE("damaged file " + std::to_string(i + 1));
    write_file("runs.db", damaged[i]);
    std::string message;
    // The append still succeeds; its message names where the damaged file went, a name built from
    // the clock's UTC time with −2 added when that name is taken.
    ASSERT_TRUE(history_append(run_of(0, 2, 71'860'026 + i, verdict_correct), message));
    EXPECT_NE(message.find(aside[i]), std::string::npos) << message;
    std::vector<HistoryRun> runs;
    ASSERT_TRUE(history_read(-1, runs, message)) << message;
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].nanoseconds, 71'860'026 + i);
  }
  // Both moved files keep their bytes, and no other name beginning runs.db. is left beside them.
  EXPECT_EQ(read_file(aside[0]), damaged[0]);
  EXPECT_EQ(read_file(aside[1]), damaged[1]);
  EXPECT_EQ(names_starting("runs.db.").size(), 2u);
}

TEST(RunHistory, AFileThatCannotBeWrittenIsAWarningAndStaysAsItWas) {
  TempDir dir;
  // A directory at the name: the append must fail without treating it as damaged, so nothing is
  // moved aside and the directory stays.
  ASSERT_TRUE(std::filesystem::create_directory("runs.db"));
  std::string message;
  EXPECT_FALSE(history_append(run_of(0, 2, 1, verdict_correct), message));
  EXPECT_EQ(message.rfind("runs.dbに書き込めませんでした。", 0), 0u) << message;
  struct stat st;
  ASSERT_EQ(stat("runs.db", &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_TRUE(names_starting("runs.db.").empty());
  std::vector<HistoryRun> runs;
  // Reading fails too, with the read warning rather than an empty history.
  EXPECT_FALSE(history_read(-1, runs, message));
  EXPECT_EQ(message.rfind("runs.dbを読み込めませんでした。", 0), 0u) << message;
}

TEST(RunHistory, BestTimesLeaveDisturbedRunsOutUnlessAskedAndGiveMedianCountAndDate) {
  // Size 0 with two threads: correct times 90, 10 (disturbed), 70, 80 and 60 (at the limit), plus
  // a wrong-digit 5 that never counts; size 1 has one run, disturbed at 0.9.
  std::vector<HistoryRun> runs = {
      run_of(0, 2, 90, verdict_correct),          loaded(run_of(0, 2, 10, verdict_correct), 0.43),
      run_of(0, 2, 70, verdict_correct),          run_of(0, 2, 80, verdict_correct),
      loaded(run_of(0, 2, 60, verdict_correct), 0.1),  // at the limit: still comparable
      run_of(0, 2, 5, verdict_wrong_digits),      loaded(run_of(1, 1, 20, verdict_correct), 0.9),
  };
  // Gives the 60 run its own start time, so the case without disturbed runs shows that started
  // comes from the best run.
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
    // The size-1 run, its load reset to unknown and its flag cleared, is counted in both cases.
    EXPECT_EQ(best[1].size_index, 1);
    EXPECT_EQ(best[1].runs, 1);
  }
}

TEST(RunHistory, AHistoryOfTheEarlierLayoutIsReadAndGainsTheLoadColumns) {
  TempDir dir;
  sqlite3* db = nullptr;
  // A history built by hand in the earlier layout: a seconds column and no load columns.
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
  // A row without the load columns reads as an unknown load: −1 CPU seconds, not disturbed.
  EXPECT_FALSE(runs[0].load.known());
  EXPECT_EQ(runs[0].load.cpu_seconds, -1);
  EXPECT_FALSE(runs[0].load.disturbed);
  // The append to the old file succeeds and keeps the new row's load, while the old row still
  // reads back with its load unknown.
  ASSERT_TRUE(history_append(loaded(run_of(0, 1, 99, verdict_correct), 0.5), message)) << message;
  ASSERT_TRUE(history_read(-1, runs, message)) << message;
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].nanoseconds, 70'000'000);
  EXPECT_FALSE(runs[0].load.known());
  EXPECT_TRUE(runs[1].load.disturbed);
  EXPECT_EQ(runs[1].load.others_share, 0.5);
}

TEST(RunHistory, NothingPlantedInTheFileRunsHangsOrPassesForTheHistory) {
  const std::string cannot_write = "runs.dbに書き込めませんでした。";
  const std::string cannot_read = "runs.dbを読み込めませんでした。";
  const std::string not_history = "実行履歴の形式ではありません。";
  struct Row {
    const char* planted;
    bool history_first;  // a history of one row made before sql runs
    std::string sql;
    std::string append;  // the append's warning, empty when the new row is written
    std::string read;    // the read's warning, empty when it reads
  } rows[] = {
      {"a trigger that never ends", true,
       std::string("CREATE TRIGGER t AFTER INSERT ON runs BEGIN ") + endless + "; END;", "", ""},
      {"a trigger whose RAISE stops the row", true,
       "CREATE TRIGGER t BEFORE INSERT ON runs BEGIN SELECT RAISE(ABORT, 'no'); END;", "", ""},
      {"a view named runs that never ends", false, std::string("CREATE VIEW runs AS ") + endless,
       cannot_write + not_history, cannot_read + not_history},
      {"a table of other columns", false, "CREATE TABLE Runs (x, y);", cannot_write + not_history,
       cannot_read + not_history},
      {"a column that must be given, its name an escape sequence", false,
       std::string("CREATE TABLE runs (id INTEGER PRIMARY KEY, ") + row_columns +
           ", seconds, usable_processors, memory_total, memory_available, \"x\x1b[2J\" NOT NULL);",
       cannot_write + "（NOT NULL constraint failed: runs.x\\x1B[2J）", ""},
  };
  // Each row gets a new directory, one good row first when history_first is set, then the planted
  // SQL, an append of a second row and a read.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.planted);
    TempDir dir;
    std::string message;
    if (r.history_first) {
      ASSERT_TRUE(history_append(run_of(0, 2, 1, verdict_correct), message));
    }
    plant_in_history(r.sql);
    // The append succeeds exactly when no warning is expected: neither trigger hangs it or stops
    // its row.
    EXPECT_EQ(history_append(run_of(0, 2, 2, verdict_correct), message), r.append.empty());
    EXPECT_EQ(message, r.append);
    std::vector<HistoryRun> runs;
    EXPECT_EQ(history_read(-1, runs, message), r.read.empty());
    EXPECT_EQ(message, r.read);
    // Rows expected back: none when the read warns, otherwise the first row if one was made plus
    // the new row if the append wrote it, e.g. 1 + 1 = 2 for each trigger and 0 + 0 for the
    // escape-named column.
    const size_t rows_read = r.read.empty() ? r.history_first + r.append.empty() : 0;
    EXPECT_EQ(runs.size(), rows_read);
  }
}

#ifndef _WIN32  // a file's owner is POSIX's: on Windows every file is the user's
TEST(RunHistory, AnotherUsersFileIsNeitherReadNorWritten) {
  // Changing a file's owner needs root, so other users skip the test.
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
  // Both the database and its journal are tried: either one owned by another user refuses the
  // whole history.
  for (const char* name : {"runs.db", "runs.db-journal"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    std::string message;
    ASSERT_TRUE(history_append(run_of(0, 2, 1, verdict_correct), message));
    // A run that leaves no journal gets an empty one, so there is a file to hand over.
    if (!file_exists(name)) write_file(name, "");
    ASSERT_EQ(chown(name, 65534, 65534), 0);
    const std::string before = read_file("runs.db");
    EXPECT_FALSE(history_append(run_of(0, 2, 2, verdict_correct), message));
    EXPECT_EQ(message, "runs.dbに書き込めませんでした。別のユーザーのファイルです。");
    std::vector<HistoryRun> runs;
    EXPECT_FALSE(history_read(-1, runs, message));
    EXPECT_EQ(message, "runs.dbを読み込めませんでした。別のユーザーのファイルです。");
    // The refused append left runs.db's bytes as they were.
    EXPECT_EQ(read_file("runs.db"), before);
  }
}
#endif

TEST(RunHistory, RowsThatCannotBeARunsAreSkippedAndCountedAndTextsComeBackPrintable) {
  TempDir dir;
  std::string message;
  // One good row of size 1 first, to show that valid rows survive among the bad ones.
  ASSERT_TRUE(history_append(run_of(1, 2, 5'000'000, verdict_correct), message));
  // Each bad row breaks one check: an index outside 0 … 14, an index whose low 32 bits are 0 (it
  // must not be cut down to index 0), a digit count not the index's, a thread count of zero or the
  // least int32, a time of −5 or the largest int64, or a rounding distance of 7.5.
  const char* const bad[] = {
      "2147483647, 16384, 1, 2, 1e-6",  // size index out of the list
      "-1, 16384, 1, 2, 1e-6",
      "15, 536870912, 1, 2, 1e-6",
      "4294967296, 16384, 1, 2, 1e-6",  // index 0 in its low 32 bits
      "0, 32768, 1, 2, 1e-6",           // digits not the size's
      "0, 16384, 1, -2147483648, 1e-6",  // threads
      "0, 16384, 1, 0, 1e-6",
      "0, 16384, -5, 2, 1e-6",  // times
      "0, 16384, 9223372036854775807, 2, 1e-6",
      "0, 16384, 1, 2, 7.5",  // rounding distance
  };
  std::string sql;
  // Every row goes in through row(), so only the figures differ from a valid one.
  for (const char* values : bad) sql += row(std::string("'2026-12-16T14:03:35Z', ") + values);
  // A good row whose texts are hostile: an escape sequence, a byte that is no UTF-8, 1 MB.
  sql += row("char(27) || ']0;x' || char(7) || char(27) || '[2JYOUR DISK IS FAILING', 0, 16384, 0, "
             "1, NULL",
             "'cpu' || x'ff'", "printf('%.*c', 1000000, 'k')");
  // All eleven rows are planted together after the good row.
  plant_in_history(sql);
  std::vector<HistoryRun> runs;
  ASSERT_TRUE(history_read(-1, runs, message));
  // Only the ten bad rows are counted in the warning, and the read still succeeds.
  EXPECT_EQ(message, "runs.dbの10行は値が正しくないため読み飛ばしました。");
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].size_index, 1);
  const HistoryRun& hostile = runs[1];
  // Each control byte (ESC, BEL) comes back as a backslash, an x and two hex digits, so none
  // reaches the terminal raw.
  EXPECT_EQ(hostile.started, "\\x1B]0;x\\x07\\x1B[2JYOUR DISK IS FAILING");
  // The byte that is no UTF-8 becomes U+FFFD.
  EXPECT_EQ(hostile.machine.processor, "cpu\xEF\xBF\xBD");
  // The 1 MB kernel text is cut to printable_cap bytes, then the three UTF-8 bytes of an ellipsis.
  EXPECT_EQ(hostile.machine.kernel.size(), printable_cap + 3);
  EXPECT_EQ(hostile.machine.kernel.substr(printable_cap), "…");
  const std::vector<BestTime> best = best_times(runs);
  ASSERT_EQ(best.size(), 2u);  // the skipped rows give no best time
  EXPECT_EQ(best[0].size_index, 0);
  // The hostile row's 0 ns is a valid time and becomes size 0's best.
  EXPECT_EQ(best[0].nanoseconds, 0);
  EXPECT_EQ(best[1].size_index, 1);
}
