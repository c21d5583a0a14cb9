// Real signals sent to kelvoru-cli at chosen moments (from the tracer, at the entry of a call;
// the signal arrives as the call returns): an interrupted run removes its half-made files and
// ends with 128 + the signal, and its three user files agree: all as they were, or, for a
// signal that came while the results were being put in place, all new. Signals inherited as
// ignored stay ignored; a file-size limit fails the write that passes it, which is reported.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "reliability/cli_process.h"
#include "reliability/kill_harness.h"
#include "reliability/work_dir_checks.h"
#include "support/temp_dir.h"

namespace {

// The lines of an interrupted run, in Japanese as every text under the suite's C locale.
const std::string untouched = "kelvoru-cli: 中断しました。ファイルは何も変わっていません\n";
const std::string saved = "kelvoru-cli: 中断しました (結果は保存済みです)\n";

// Runs compute 0 in the current directory, seeded with the old files, and sends sig as the
// file-changing call number change (counted from 0) returns.
Ended signal_at(long change, int sig, const Launch& base = Launch{{"compute", "0"}}) {
  seed_user_files(".", older_user_files());
  bool sent = false;
  const Ended e = run_traced(base, [&](const SyscallEntry& call) {
    if (!sent && call.changes_file && call.changes_before == change) {
      sent = true;
      ::kill(call.process, sig);
    }
    return Step::go_on;
  });
  EXPECT_TRUE(sent);
  return e;
}

// Whether the files are all as they were (false: all new); a mix fails the test.
bool expect_files_agree(const Ended& e) {
  const UserFiles left = user_files(".");
  const UserFiles old = older_user_files();
  EXPECT_EQ(transient_files("."), std::vector<std::string>{});
  if (left == old) {
    EXPECT_EQ(e.err, untouched);
    return true;
  }
  EXPECT_EQ(e.err, saved);
  EXPECT_EQ(left.result, expected_result(0));
  EXPECT_TRUE(log_with_new_lines(left.log, old.log, 1, 0)) << left.log;
  RecordSlots slots;
  EXPECT_TRUE(strict_records(left.records, slots));
  EXPECT_LT(slots[0], 99'999);
  return false;
}

}  // namespace

// SIGTERM at every file-changing call of the last stage (the result files, the records and the
// log, after the iteration's last scratch call), and SIGINT and SIGHUP at a few: never a mix.
TEST(Signals, DuringTheLastStageTheFilesAgree) {
  TempDir dir;
  const std::vector<KillPoint> points = kill_points();
  size_t last_scratch = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    if (points[i].scratch) last_scratch = i;
  }
  int as_they_were = 0, all_new = 0;
  for (size_t i = last_scratch + 1; i < points.size(); ++i) {
    for (const int sig : {SIGTERM, SIGINT, SIGHUP}) {
      if (sig != SIGTERM && i % 4 != 0) continue;
      SCOPED_TRACE(points[i].call + ", signal " + std::to_string(sig));
      const Ended e = signal_at(points[i].change, sig);
      EXPECT_EQ(e.status, 128 + sig) << e.err;
      (expect_files_agree(e) ? as_they_were : all_new) += 1;
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(as_they_were, 0);
  EXPECT_GT(all_new, 0);
  std::printf("signals at %d moments of the last stage: %d left the files as they were, %d all new\n",
              as_they_were + all_new, as_they_were, all_new);
}

// With --json, a signal at any moment still leaves exactly one document on stdout: the error
// while the files are as they were, and once they are all new the saved result with its digest.
TEST(Signals, UnderJsonEverySignalLeavesOneDocument) {
  TempDir dir;
  const std::vector<KillPoint> points = kill_points();
  std::vector<long> moments;
  for (size_t i = 0, seen = 0; i < points.size(); ++i) {
    if (points[i].scratch && ++seen == 40) moments.push_back(points[i].change);
    if (i + 12 >= points.size()) moments.push_back(points[i].change);  // the last stage's end
  }
  int saved_documents = 0;
  for (const long change : moments) {
    SCOPED_TRACE("change " + std::to_string(change));
    const Ended e = signal_at(change, SIGTERM, Launch{{"--json", "compute", "0"}});
    EXPECT_EQ(e.status, 128 + SIGTERM);
    ASSERT_TRUE(nlohmann::json::accept(e.out)) << e.out;
    const nlohmann::json d = nlohmann::json::parse(e.out);
    EXPECT_EQ(d["command"], "compute");
    if (user_files(".") == older_user_files()) {
      EXPECT_EQ(d["error"], "中断しました。ファイルは何も変わっていません");
      EXPECT_TRUE(e.err.ends_with(untouched)) << e.err;
    } else {
      ++saved_documents;
      EXPECT_EQ(d["error"], "中断しました (結果は保存済みです)");
      EXPECT_EQ(d["verified"], true);
      EXPECT_EQ(d["sha256"], "9310e902da53526e87d176d6771cd1bb30acc08db0b16c15f40cd6fa3736365a");
      EXPECT_EQ(d["digits"], 16384);
      EXPECT_TRUE(e.err.ends_with(saved)) << e.err;
    }
  }
  EXPECT_GT(saved_documents, 0);
  std::printf("--json: signals at %zu moments, %d documents with the saved result\n",
              moments.size(), saved_documents);
}

// With --json, a signal that comes while the document itself is being written to stdout waits
// until it is whole and then ends the program: one document, never a second one after it. The
// history's document is printed row by row as it is read: a signal at its first row closes it
// after that row, whole, saying it was interrupted.
TEST(Signals, UnderJsonASignalDuringTheDocumentLeavesItWholeAndAlone) {
  TempDir dir;
  const struct {
    std::vector<std::string> args;
    const char* command;
    const char* error;  // the document's error, or none
  } rows[] = {{{"--json", "compute", "0"}, "compute", nullptr},
              {{"--json", "history"}, "history", "中断しました。ファイルは何も変わっていません"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.command);
    seed_user_files(".", older_user_files());
    bool sent = false;
    const Ended e = run_traced(Launch{row.args}, [&](const SyscallEntry& call) {
      if (!sent && call.number == SYS_write && call.fd == STDOUT_FILENO) {
        sent = true;
        ::kill(call.process, SIGTERM);
      }
      return Step::go_on;
    });
    EXPECT_TRUE(sent);
    EXPECT_EQ(e.status, 128 + SIGTERM) << e.err;
    ASSERT_TRUE(nlohmann::json::accept(e.out)) << e.out;
    const nlohmann::json d = nlohmann::json::parse(e.out);
    EXPECT_EQ(d["command"], row.command);
    if (row.error == nullptr) {
      EXPECT_FALSE(d.contains("error")) << e.out;
    } else {
      EXPECT_EQ(d["error"], row.error);
      EXPECT_EQ(d["runs"].size(), 1u);
    }
  }
}

// SIGHUP (a closed terminal), SIGINT, SIGTERM, SIGUSR1 and SIGALRM during the iteration clean
// up as SIGTERM does; an inherited "ignore" is kept, and the run then simply goes on.
TEST(Signals, EndingSignalsCleanUpAndInheritedIgnoreStays) {
  TempDir dir;
  const std::vector<KillPoint> points = kill_points();
  long middle = -1;
  for (size_t i = 0, seen = 0; i < points.size(); ++i) {
    if (points[i].scratch && ++seen == 40) middle = points[i].change;
  }
  ASSERT_GE(middle, 0);
  for (const int sig : {SIGHUP, SIGINT, SIGTERM, SIGUSR1, SIGALRM}) {
    SCOPED_TRACE(sig);
    const Ended e = signal_at(middle, sig);
    EXPECT_EQ(e.status, 128 + sig);
    EXPECT_EQ(e.err, untouched);
    EXPECT_EQ(user_files("."), older_user_files());
    EXPECT_EQ(transient_files("."), std::vector<std::string>{});
  }
  for (const int sig : {SIGINT, SIGHUP}) {
    SCOPED_TRACE("ignored " + std::to_string(sig));
    Launch launch{{"compute", "0"}};
    launch.ignored = {sig};
    const Ended e = signal_at(middle, sig, launch);
    EXPECT_EQ(e.status, 0) << e.err;
    EXPECT_EQ(user_files(".").result, expected_result(0));
    EXPECT_EQ(transient_files("."), std::vector<std::string>{});
  }
}

// A file-size limit (RLIMIT_FSIZE): the write past it fails (SIGXFSZ is ignored) and the run
// ends with the warning that names the file, the user's files as they were. Size 0: i1.dat
// takes 66,561 bytes, the log is seeded at the limit.
TEST(Signals, AFileSizeLimitFailsTheWriteAndIsReported) {
  TempDir dir;
  const struct {
    rlim_t limit;
    bool log_at_limit;
    const char* message;
  } rows[] = {{32 * 1024, false, "i1.datに書き込めませんでした。"},
              {1024 * 1024, true, "pi.logに書き込めませんでした。"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.message);
    UserFiles old = older_user_files();
    if (r.log_at_limit) old.log = std::string(r.limit - 1, 'x') + "\n";
    seed_user_files(".", old);
    Launch launch{{"compute", "0"}};
    launch.file_size = r.limit;
    const Ended e = run_cli(launch);
    EXPECT_EQ(e.status, 1);
    // The file named, then the system's reason: the size limit.
    EXPECT_EQ(e.err, std::string("円周率: ") + r.message + "ファイルが大きすぎます。\n");
    EXPECT_EQ(user_files("."), old);
    EXPECT_EQ(transient_files("."), std::vector<std::string>{});
  }
}
