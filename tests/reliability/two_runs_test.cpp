// Two runs in one directory would share the scratch files and compute wrong digits. While a
// terminal run is in the middle of its iteration (held there, stopped under ptrace; on Windows
// running on) a second terminal run, a records view, and the compute command as the window
// calls it (the same run/ command on the window's worker thread, here called in this process)
// try the same directory: each is refused with the warning (and, where the first run is held,
// touches nothing), and the first run then completes with the right digits.
#include <gtest/gtest.h>

#include <string>

#include "reliability/cli_process.h"
#include "reliability/work_dir_checks.h"
#include "run/commands.h"
#include "support/recording_toolkit.h"
#include "support/temp_dir.h"

namespace {

// Tries a second run, the records view and the window's compute command beside the run that
// holds the current directory.
void try_beside_the_run() {
  const std::string busy = "円周率: このフォルダでは別の計算が実行中です。\n";
  const Ended second = run_cli({{"compute", "0"}});
  EXPECT_EQ(second.status, 1);
  EXPECT_EQ(second.err, busy);
  EXPECT_EQ(second.out, "");
  // The list only reads beside the run (the first run made kiroku.dat at its start).
  const Ended listed = run_cli({{"records"}});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out.rfind("    1.6万桁  -- まだ未計算です。\n", 0), 0u) << listed.out;
  RecordingToolkit window(0);
  compute_command(window, window.index);
  EXPECT_EQ(window.boxes.size(), 1u);
  for (const RecordedBox& box : window.boxes) {
    EXPECT_EQ(box.text, "このフォルダでは別の計算が実行中です。");
    EXPECT_EQ(box.icon, BoxIcon::warning);
  }
  EXPECT_TRUE(window.memo.empty());
}

// The first run's end: complete, with the right digits and no transient file.
void expect_completed(const Ended& first, int k) {
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.out.find("円周率: 計算が終了しました。"), std::string::npos);
  EXPECT_EQ(read_file("pi.dat"), expected_result(k));
  EXPECT_EQ(transient_files("."), std::vector<std::string>{});
}

}  // namespace

#ifndef _WIN32
TEST(TwoRunsAtOnce, TheSecondIsRefusedAndTheFirstCompletesWithTheRightDigits) {
  TempDir dir;
  bool tried = false;
  const Ended first =
      run_traced({{"compute", "2"}, dir.path()}, [&](const SyscallEntry& entry) -> Step {
        if (tried || !entry.changes_file || entry.changes_before != 400) return Step::go_on;
        tried = true;
        const auto before = snapshot(".");
        EXPECT_FALSE(transient_files(".").empty()) << "the first run is not in its iteration";
        try_beside_the_run();
        EXPECT_EQ(snapshot("."), before) << "a refused command touched the directory";
        return Step::go_on;
      });
  EXPECT_TRUE(tried);
  expect_completed(first, 2);
}
#else
// The first run is large enough to be still in its iteration when the others are done.
TEST(TwoRunsAtOnce, TheSecondIsRefusedAndTheFirstCompletesWithTheRightDigits) {
  TempDir dir;
  bool tried = false;
  const Ended first = run_watched({{"compute", "6"}, dir.path()}, [&](double) {
    if (tried || !file_exists("i1.dat")) return false;
    tried = true;
    try_beside_the_run();
    EXPECT_TRUE(file_exists("i1.dat")) << "the first run ended before the others were done";
    return false;
  });
  EXPECT_TRUE(tried);
  expect_completed(first, 6);
}
#endif
