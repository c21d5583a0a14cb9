// The soak, run by `make soak` (not part of make test):
// - 200 successful runs of kelvoru-cli, the sizes 0, 1 and 2 in turn, in one directory, with the
//   result, the log and the records checked after each;
// - a run killed at every one of its file-changing calls (some 2,700), each followed by a run
//   that must succeed (the short version in make test kills at about 75 of them).
// SOAK_RUNS and SOAK_KILL_STRIDE (every n-th call) shorten it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "reliability/cli_process.h"
#include "reliability/kill_harness.h"
#include "reliability/work_dir_checks.h"
#include "support/temp_dir.h"

namespace {

long setting(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && std::atol(value) > 0 ? std::atol(value) : fallback;
}

}  // namespace

TEST(Soak, SuccessfulRunsInOneDirectory) {
  TempDir dir;
  const long runs = setting("SOAK_RUNS", 200);
  RecordSlots slots;
  slots.fill(-1);
  std::string log;
  for (long run = 0; run < runs; ++run) {
    const int k = static_cast<int>(run % 3);
    SCOPED_TRACE("run " + std::to_string(run) + ", size " + std::to_string(k));
    const Ended e = run_cli({{"compute", std::to_string(k)}});
    ASSERT_EQ(e.status, 0) << e.err;
    ASSERT_NE(e.out.find("円周率: 計算が終了しました。"), std::string::npos) << e.out;
    ASSERT_EQ(read_file("pi.dat"), expected_result(k));
    const std::string new_log = read_file("pi.log");
    ASSERT_TRUE(log_with_new_lines(new_log, log, 1, k)) << new_log.substr(log.size());
    log = new_log;
    RecordSlots now;
    ASSERT_TRUE(strict_records(read_file("kiroku.dat"), now)) << read_file("kiroku.dat");
    for (int i = 0; i < 15; ++i) {
      if (i != k) {
        ASSERT_EQ(now[i], slots[i]) << "slot " << i;
      }
    }
    ASSERT_GE(now[k], 0);
    ASSERT_TRUE(slots[k] == -1 || now[k] <= slots[k]) << "a record got worse";
    slots = now;
    ASSERT_EQ(transient_files("."), std::vector<std::string>{});
  }
  std::printf("soak: %ld successful runs in one directory\n", runs);
}

TEST(Soak, KillAtEveryFileChange) {
  const std::vector<KillPoint> points = kill_points();
  const long stride = setting("SOAK_KILL_STRIDE", 1);
  long done = 0;
  for (size_t i = 0; i < points.size(); i += static_cast<size_t>(stride)) {
    kill_and_check(points[i]);
    ASSERT_FALSE(HasFailure());
    ++done;
  }
  std::printf("soak: killed at %ld of %zu file-changing calls, each followed by a run\n", done,
              points.size());
}
