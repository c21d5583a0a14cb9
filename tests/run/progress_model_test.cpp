// The progress model: where each stage starts in the run's fraction, and the time left.
#include <gtest/gtest.h>

#include "run/progress_model.h"

// Stage starts rise strictly from 0 at the set-up to 1 at the end, each pass but the last (a
// series, 5n of work against 22n) weighs the same, and within a stage the fraction moves from its start to the next stage's start.
TEST(ProgressModel, StagesFillTheRunInOrder) {
  for (int32_t k = 0; k < 15; ++k) {
    SCOPED_TRACE(k);
    const int32_t loops = k + 11;
    const ProgressModel model(k, loops);
    ASSERT_EQ(model.stages(), loops + 4);
    EXPECT_EQ(model.fraction(0, 0.0), 0.0);
    EXPECT_EQ(model.fraction(model.stages(), 0.0), 1.0);
    EXPECT_DOUBLE_EQ(model.fraction(model.stages() - 1, 1.0), 1.0);
    for (int32_t s = 0; s < model.stages(); ++s) {
      EXPECT_LT(model.fraction(s, 0.0), model.fraction(s + 1, 0.0));
      EXPECT_DOUBLE_EQ(model.fraction(s, 1.0), model.fraction(s + 1, 0.0));
      EXPECT_LT(model.fraction(s, 0.25), model.fraction(s, 0.5));
    }
    const double pass = model.fraction(3, 0.0) - model.fraction(2, 0.0);
    EXPECT_NEAR(model.fraction(loops, 0.0) - model.fraction(loops - 1, 0.0), pass, 1e-12);
    const double last = 5.0 / 22.0 * pass;
    EXPECT_NEAR(model.fraction(loops + 2, 0.0) - model.fraction(loops + 1, 0.0), last, 1e-12);
    // The weights as measured: the passes are the bulk of every run but the smallest.
    const StageWeights w = stage_weights(k);
    const double passes = loops - 1 + 5.0 / 22.0;
    const double share = passes / (w.setup + w.initial + passes + w.quotient + w.writing);
    if (k >= 4) {
      EXPECT_GT(share, 0.75);
    }
    EXPECT_NEAR((loops - 1) * pass + last, share, 1e-12);
  }
}

TEST(ProgressModel, WorkExpectedOfTheComputingStagesOnly) {
  const ProgressModel model(3, 14);
  const int32_t n = 32768;
  EXPECT_EQ(model.expected_work(0, n), 0.0);
  EXPECT_EQ(model.expected_work(1, n), 30.0 * n);
  EXPECT_EQ(model.expected_work(2, n), 22.0 * n);
  EXPECT_EQ(model.expected_work(14, n), 22.0 * n);
  EXPECT_EQ(model.expected_work(15, n), 5.0 * n);
  EXPECT_EQ(model.expected_work(16, n), 17.0 * n);
  EXPECT_EQ(model.expected_work(17, n), 0.0);
}

TEST(ProgressModel, TimeLeftAtThePaceSoFar) {
  const struct {
    double elapsed, fraction, left;
  } rows[] = {
      {10, 0.25, 30}, {10, 0.5, 10}, {90, 0.9, 10}, {3, 1.0, 0}, {0, 0.5, 0},
      {10, 0.0, -1},  {10, -0.1, -1},
  };
  for (const auto& r : rows) {
    EXPECT_DOUBLE_EQ(time_left(r.elapsed, r.fraction), r.left) << r.elapsed << " " << r.fraction;
  }
}
