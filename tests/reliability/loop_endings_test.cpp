// A series (compute FIRST-LAST) or a stress loop ended by a signal: it says which run was
// interrupted and whether anything of that run was saved, shows the runs that finished, and
// under --json prints exactly one document; pi.dat holds the last run that was saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "reliability/cli_process.h"
#include "reliability/work_dir_checks.h"
#include "support/temp_dir.h"
namespace {
bool is_rename(long number) {
  return number == SYS_rename || number == SYS_renameat || number == SYS_renameat2;
}
std::string digits_text(int k) {
  std::string plain = std::to_string(16384 << k), text;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (i > 0 && (plain.size() - i) % 3 == 0) text += ',';
    text += plain[i];
  }
  return text;
}

// The number of lines of text.
size_t lines_in(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }
}  // namespace
TEST(LoopEndings, ASignalNamesTheRunItStoppedAndShowsTheFinishedOnes) {
  struct Row {
    std::vector<std::string> args;
    int sig;
    int finished;    // runs whose results were in place when the signal was sent
    bool at_commit;  // sent as the next run replaces pi.dat (held to the commit's end)
  } rows[] = {
      {{"--json", "compute", "0-3"}, SIGTERM, 2, false},
      {{"compute", "0-3"}, SIGINT, 2, false},
      {{"--json", "compute", "0-3"}, SIGHUP, 1, true},
      {{"compute", "0-3"}, SIGTERM, 0, true},
      {{"--json", "stress", "0", "--runs", "5"}, SIGPROF, 2, false},
      {{"--json", "stress", "0", "--runs", "5"}, SIGRTMIN + 3, 0, false},
      {{"stress", "0", "--runs", "5"}, SIGUSR2, 1, true},
  };
  for (const Row& r : rows) {
    const bool json = r.args[0] == "--json";
    const bool stress = r.args[json ? 1 : 0] == "stress";
    SCOPED_TRACE((json ? "--json " : "") + std::string(stress ? "stress" : "series") + ", signal " +
                 std::to_string(r.sig) + " after " + std::to_string(r.finished) + " runs" +
                 (r.at_commit ? " at the next commit" : ""));
    TempDir dir;
    int replaced = 0;
    bool sent = false;
    const Ended e = run_traced(Launch{r.args}, [&](const SyscallEntry& call) {
      if (sent || !call.changes_file) return Step::go_on;
      const bool onto_result = is_rename(call.number) && call.new_name == "pi.dat";
      const bool next_run_scratch = call.name == "i1.dat" && replaced == r.finished;
      if ((r.at_commit && onto_result && replaced == r.finished) || (!r.at_commit && next_run_scratch)) {
        sent = true;
        ::kill(call.process, r.sig);
      }
      if (onto_result) ++replaced;
      return Step::go_on;
    });
    ASSERT_TRUE(sent);
    EXPECT_EQ(e.status, 128 + r.sig) << e.err;
    const int saved = r.finished + (r.at_commit ? 1 : 0);
    const int run = r.finished + 1;  // the run the signal came in
    const int k = stress ? 0 : run - 1;
    const int last_saved_k = stress ? 0 : saved - 1;
    if (saved > 0) {
      EXPECT_EQ(read_file("pi.dat"), expected_result(last_saved_k));
    } else {
      EXPECT_FALSE(file_exists("pi.dat"));
    }
    // The suite's C locale shows the system's Japanese.
    const std::string line =
        std::to_string(run) + "回目の計算 (" + digits_text(k) + "桁) " +
        (r.at_commit ? "の結果を保存した後で中断しました"
                     : "の途中で中断しました。その計算の結果は保存されていません");
    const std::string said = "kelvoru-cli: " + line + "\n";
    const size_t at = e.err.find(said);
    ASSERT_NE(at, std::string::npos) << e.err;
    const std::string closing = e.err.substr(at + said.size());
    if (stress) {
      EXPECT_EQ(closing.rfind(std::to_string(saved) + " 回、失敗 0 回", 0), 0u) << closing;
    } else {
      EXPECT_EQ(lines_in(closing), 2u + saved) << closing;  // a blank line, the head, the rows
    }
    if (json) {
      ASSERT_TRUE(nlohmann::json::accept(e.out)) << e.out;
      const nlohmann::json d = nlohmann::json::parse(e.out);
      EXPECT_EQ(d["command"], stress ? "stress" : "series");
      EXPECT_EQ(d["error"], line);
      ASSERT_EQ(d["runs"].size(), static_cast<size_t>(saved));
      for (int i = 0; i < saved; ++i) {
        EXPECT_EQ(d["runs"][i]["verdict"], "correct");
        EXPECT_EQ(d["runs"][i]["size_index"], stress ? 0 : i);
      }
    } else {
      EXPECT_EQ(e.out.find("kelvoru-cli"), std::string::npos);
    }
  }
}
