// A run history that someone else wrote, through kelvoru-cli: a trigger or view that would
// never end, a table the program did not make, rows no run can have written and texts that
// would drive the terminal. The history never holds a command, never reaches the terminal raw,
// and a write it refuses is one warning on stderr, the run's results kept.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "reliability/cli_process.h"
#include "reliability/work_dir_checks.h"
#include "support/planted_history.h"
#include "support/temp_dir.h"

namespace {

// A query that never ends: a recursive CTE whose WHERE never stops it.
const std::string endless =
    "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i > 0) "
    "SELECT count(*) FROM r";

// The columns a planted row copies from the program's own row, named so that the copy holds
// however many columns the table has: the first six, then the rest as they are.
const std::string copied =
    "started, size_index, digits, seconds, nanoseconds, threads, verdict, rounding_distance, "
    "version, processor, usable_processors, memory_total, memory_available, kernel, "
    "distribution, compiler, instruction_set";
const std::string copied_tail =
    "verdict, rounding_distance, version, processor, usable_processors, memory_total, "
    "memory_available, kernel, distribution, compiler, instruction_set";

// One row the program wrote (the table as it makes it), then sql.
void history_then(const std::string& sql) {
  ASSERT_EQ(run_cli({{"compute", "0"}}).status, 0);
  plant_in_history(sql);
}

}  // namespace

TEST(HostileHistory, NeverHoldsACommandNorReachesTheTerminalRaw) {
  struct Row {
    const char* planted;
    std::string sql;           // planted on a history of one run
    std::vector<std::string> args;
    int status;
    std::string err;  // the whole of stderr
  } rows[] = {
      {"a trigger that never ends, then a run",
       "CREATE TRIGGER t AFTER INSERT ON runs BEGIN " + endless + "; END;", {"compute", "0"}, 0, ""},
      {"a column that must be given, its name an escape sequence, then a run",
       "DROP TABLE runs; CREATE TABLE runs (id INTEGER PRIMARY KEY, started, size_index, digits, "
       "seconds, nanoseconds, threads, verdict, rounding_distance, version, processor, "
       "usable_processors, memory_total, memory_available, kernel, distribution, compiler, "
       "instruction_set, \"x\x1b]0;t\x07\" NOT NULL)",
       {"compute", "0"}, 0,
       "円周率: runs.dbに書き込めませんでした。（NOT NULL constraint failed: runs.x\\x1B]0;t\\x07）\n"},
      {"a view named runs that never ends, then history",
       "DROP TABLE runs; CREATE VIEW runs AS " + endless, {"history"}, 1,
       "円周率: runs.dbを読み込めませんでした。実行履歴の形式ではありません。\n"},
      {"rows no run wrote, one with an escape sequence, then history",
       "INSERT INTO runs (" + copied + ") SELECT started, 2147483647, digits, seconds, "
       "nanoseconds, threads, " + copied_tail + " FROM runs;"
       "INSERT INTO runs (" + copied + ") SELECT started, size_index, digits, seconds, "
       "nanoseconds, -2147483648, " + copied_tail + " FROM runs WHERE id = 1;"
       "UPDATE runs SET started = char(27) || '[2J' || char(27) || '[31mYOUR DISK IS FAILING' "
       "WHERE id = 1;",
       {"history"}, 0, "円周率: runs.dbの2行は値が正しくないため読み飛ばしました。\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.planted);
    TempDir dir;
    history_then(r.sql);
    Launch launch{r.args};
    launch.timeout = 60;  // a hang ends with SIGALRM, status 142
    const Ended e = run_cli(launch);
    EXPECT_EQ(e.status, r.status) << e.err;
    EXPECT_EQ(e.err, r.err);
    EXPECT_EQ(e.out.find('\x1b'), std::string::npos) << e.out;
    EXPECT_EQ(e.err.find('\x1b'), std::string::npos) << e.err;
    if (r.args[0] == "compute") {
      EXPECT_EQ(read_file("pi.dat"), expected_result(0));
    }
  }
}

// A history of 100,000 rows is read row by row: every command that reads it works within an
// address space of 64 MiB (holding the rows, the document of history alone took 600 MB) and
// still gives every row, or the best of them.
TEST(HostileHistory, AHundredThousandRowsAreReadInLittleMemory) {
  TempDir dir;
  // The program's one row, then 99,999 copies each a nanosecond slower than the last.
  history_then(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 99999) "
      "INSERT INTO runs (started, size_index, digits, seconds, nanoseconds, threads, verdict, "
      "rounding_distance, version, processor, usable_processors, memory_total, memory_available, "
      "kernel, distribution, compiler, instruction_set) SELECT started, size_index, digits, seconds, nanoseconds + i, "
      "threads, verdict, rounding_distance, version, processor, usable_processors, memory_total, "
      "memory_available, kernel, distribution, compiler, instruction_set FROM runs, n");
  struct Case {
    std::vector<std::string> args;
    std::function<void(const std::string& out)> check;
  } cases[] = {
      {{"history"},
       [](const std::string& out) { EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 100'001); }},
      {{"--json", "history"},
       [](const std::string& out) {
         const nlohmann::json d = nlohmann::json::parse(out);
         ASSERT_EQ(d["runs"].size(), 100'000u);
         EXPECT_EQ(d["runs"].back()["row"], 100'000);
       }},
      {{"--json", "report"},
       [](const std::string& out) {
         const nlohmann::json best = nlohmann::json::parse(out)["best"];
         ASSERT_EQ(best.size(), 1u);
         EXPECT_EQ(best[0]["digits"], 16384);
       }},
      {{"--json", "records"},
       [](const std::string& out) {
         EXPECT_EQ(nlohmann::json::parse(out)["history_best"].size(), 1u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    Launch launch{c.args};
#ifndef __SANITIZE_ADDRESS__
    launch.address_space = 64u << 20;
#endif
    const Ended e = run_cli(launch);
    EXPECT_EQ(e.status, 0) << e.err;
    c.check(e.out);
  }
}

#ifndef _WIN32  // signals sent at a traced write: POSIX only
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

// An ending signal while the history's document is being printed, row by row: the document is
// closed, one valid document naming the interruption, with the rows printed before it whole.
TEST(HostileHistory, ASignalWhileTheHistoryIsPrintedLeavesOneWholeDocument) {
  TempDir dir;
  history_then(
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 999) "
      "INSERT INTO runs (started, size_index, digits, seconds, nanoseconds, threads, verdict, "
      "rounding_distance, version, processor, usable_processors, memory_total, memory_available, "
      "kernel, distribution, compiler, instruction_set) SELECT started, size_index, digits, seconds, nanoseconds, "
      "threads, verdict, rounding_distance, version, processor, usable_processors, memory_total, "
      "memory_available, kernel, distribution, compiler, instruction_set FROM runs, n");
  for (const int sig : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sig);
    int writes = 0;
    const Ended e = run_traced({{"--json", "history"}}, [&](const SyscallEntry& call) {
      if (call.number == SYS_write && call.fd == STDOUT_FILENO && ++writes == 10)
        ::kill(call.process, sig);
      return Step::go_on;
    });
    EXPECT_EQ(e.status, 128 + sig) << e.err;
    const nlohmann::json d = nlohmann::json::parse(e.out, nullptr, false);
    ASSERT_TRUE(d.is_object()) << e.out.substr(e.out.size() > 300 ? e.out.size() - 300 : 0);
    EXPECT_LT(d["runs"].size(), 1000u);
    EXPECT_GE(d["runs"].size(), 9u);
    EXPECT_EQ(d["error"], "中断しました。ファイルは何も変わっていません");
  }
}
#endif
