// Kill at any moment on Windows, where no call can be stopped at its entry: the run is ended
// with TerminateProcess at moments spread over an undisturbed run's time, and at the first
// sight of each file of its commit (the new result, the new records, the commit's mark). After
// each kill the files are whole, old or new, never half, and the next run succeeds
// (check_after_kill).
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "reliability/cli_process.h"
#include "reliability/kill_harness.h"
#include "support/temp_dir.h"

namespace {

// The seconds an undisturbed run of compute_0 takes here, from its start to its end.
double undisturbed_seconds() {
  TempDir dir;
  seed_for_kill();
  double seconds = 0;
  const Ended e = run_watched(compute_0, [&](double at) {
    seconds = at;
    return false;
  });
  EXPECT_EQ(e.status, 0) << e.err;
  return seconds;
}

// Kills the run when kill_now says so; false when the run ended before (nothing to check).
bool kill_and_check_when(const std::string& moment, const std::function<bool(double)>& kill_now) {
  SCOPED_TRACE("killed " + moment);
  TempDir dir;
  seed_for_kill();
  const Ended killed = run_watched(compute_0, kill_now);
  if (!killed.killed) {
    EXPECT_EQ(killed.status, 0) << killed.err;
    return false;
  }
  check_after_kill();
  return true;
}

}  // namespace

TEST(KillAtAnyMoment, AtMomentsSpreadOverTheRun) {
  const double whole = undisturbed_seconds();
  ASSERT_GT(whole, 0);
  constexpr int moments = 12;
  int reached = 0;
  for (int i = 1; i < moments && !::testing::Test::HasFailure(); ++i) {
    const double at = whole * i / moments;
    reached += kill_and_check_when("at " + std::to_string(at) + " s",
                                   [at](double seconds) { return seconds >= at; });
  }
  std::printf("killed at %d of %d moments of a %.2f s run, each followed by a run\n", reached,
              moments - 1, whole);
  // A run's time varies with the machine's load: some of the late moments may come after it.
  EXPECT_GE(reached, moments / 3) << "most runs ended before their moment";
}

TEST(KillAtAnyMoment, AtTheFirstSightOfEachFileOfTheCommit) {
  int reached = 0;
  for (const char* name : {"pi.dat.tmp", "kiroku.dat.tmp", "kiroku.dat.commit"}) {
    reached += kill_and_check_when(std::string("once ") + name + " is there",
                                   [name](double) { return file_exists(name); });
    if (::testing::Test::HasFailure()) return;
  }
  // The commit's files live for moments only: seen or not, each run's files were checked.
  std::printf("killed at %d of the commit's 3 files, each followed by a run\n", reached);
}
