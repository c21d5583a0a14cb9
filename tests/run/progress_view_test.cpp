// The progress view both front ends show: the last report moved on by the time since it came,
// the elapsed time cut and the time left rounded up.
#include <gtest/gtest.h>

#include "run/progress_view.h"

TEST(ProgressView, MovesTheLastReportOnByTheTimeSince) {
  struct Row {
    ProgressReport report;
    double since;
    ProgressView view;
  };
  const Row rows[] = {
      {{0.375, 80.0, 190.0, 9, 19}, 0.0, {37, 80, 190}},
      {{0.375, 80.0, 190.0, 9, 19}, 0.75, {37, 80, 190}},   // 189.25 left rounds up
      {{0.375, 80.0, 190.0, 9, 19}, 1.0, {37, 81, 189}},
      {{0.0, 0.4, -1.0, 0, 11}, 3.0, {0, 3, -1}},           // no estimate stays none
      {{0.99, 59.99, 0.2, 10, 11}, 0.0, {99, 59, 1}},       // never 0 while work is left
      {{0.99, 59.0, 0.2, 10, 11}, 5.0, {99, 64, 0}},        // an estimate run out holds at 0
      {{1.0, 1e12, 0.0, 11, 11}, 0.0, {100, 2147483647, 0}},
  };
  for (const Row& r : rows) {
    const ProgressView v = progress_view(r.report, r.since);
    EXPECT_EQ(v.percent, r.view.percent) << r.report.elapsed << " + " << r.since;
    EXPECT_EQ(v.elapsed, r.view.elapsed) << r.report.elapsed << " + " << r.since;
    EXPECT_EQ(v.left, r.view.left) << r.report.elapsed << " + " << r.since;
  }
}
