// Kill at any moment, the short version: every file-changing call of a run outside the scratch
// store (the records load, the pre-creation of the scratch files, the result files, the log and
// the record), and a spread of the scratch store's calls through the iteration. `make soak`
// kills at every one of them.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "reliability/kill_harness.h"

namespace {

// The points of the short version, by phase: up to the last scratch call (from the creation of
// the first scratch file on: a valid records file is only read), and after it.
struct Phases {
  std::vector<KillPoint> iteration, result;
};

const Phases& phases() {
  static const Phases p = [] {
    const std::vector<KillPoint> all = kill_points();
    Phases p;
    size_t first = all.size(), last = 0;
    for (size_t i = 0; i < all.size(); ++i) {
      if (!all[i].scratch) continue;
      first = std::min(first, i);
      last = i;
    }
    const size_t stride = (last - first) / 40 + 1;
    for (size_t i = 0; i < all.size(); ++i) {
      if (i > last) {
        p.result.push_back(all[i]);
      } else if (!all[i].scratch || i < first + 18 || (i - first) % stride == 0 || i == last) {
        p.iteration.push_back(all[i]);  // the pre-creation whole, then a spread
      }
    }
    return p;
  }();
  return p;
}

void kill_at_each(const std::vector<KillPoint>& points) {
  ASSERT_FALSE(points.empty());
  for (const KillPoint& point : points) {
    kill_and_check(point);
    if (::testing::Test::HasFailure()) return;
  }
  std::printf("killed at %zu file-changing calls, each followed by a run\n", points.size());
}

}  // namespace

TEST(KillAtAnyMoment, WhileTheScratchFilesAreMadeAndUsed) { kill_at_each(phases().iteration); }

TEST(KillAtAnyMoment, WhileTheResultLogAndRecordAreWritten) { kill_at_each(phases().result); }
