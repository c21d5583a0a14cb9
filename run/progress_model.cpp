#include "run/progress_model.h"

#include <algorithm>
#include <cassert>

namespace {

// Measured with bench/progress on two threads of an idle machine (see the README): each
// stage's time in a whole run over the mean time of its passes (sizes 8 to 14: the mean of three
// runs). The set-up and the writing move files, whose time grows with n while a pass grows
// with n log n; at the smallest sizes the writing (a synced pi.dat) outweighs the arithmetic.
constexpr StageWeights weights_table[15] = {
    {0.07, 0.35, 0.15, 4.20},  // 16,384 digits
    {0.06, 0.70, 0.80, 3.00},  {0.06, 1.13, 1.58, 1.73}, {0.04, 1.40, 1.40, 1.20},
    {0.02, 1.59, 1.32, 0.66},  {0.06, 1.80, 1.10, 0.45}, {0.11, 2.07, 0.92, 0.32},
    {0.15, 2.05, 0.95, 0.20},  {0.07, 1.99, 1.13, 0.39}, {0.05, 1.69, 1.10, 0.27},
    {0.06, 1.83, 1.04, 0.21},  {0.06, 1.87, 1.11, 0.20}, {0.05, 1.70, 1.02, 0.24},
    {0.05, 1.84, 1.07, 0.24},
    {0.04, 1.60, 1.15, 0.26},  // 268,435,456 digits
};

// The last pass takes its difference from a series (run/agm.h): a square and a product of
// length n, 5n of work against a pass's 22n, and about that share of a pass's time.
constexpr double last_pass_work = 5.0;
constexpr double pass_work = 22.0;
constexpr double last_pass_weight = last_pass_work / pass_work;

}  // namespace

StageWeights stage_weights(int32_t k) {
  assert(k >= 0 && k < 15);
  return weights_table[k];
}

ProgressModel::ProgressModel(int32_t k, int32_t loops)
    : loops_(loops), weights_(stage_weights(k)) {
  total_ = weights_.setup + weights_.initial + (loops_ - 1) + last_pass_weight + weights_.quotient +
           weights_.writing;
}

double ProgressModel::fraction(int32_t stage, double within) const {
  if (stage >= stages()) return 1.0;
  within = std::clamp(within, 0.0, 1.0);
  // The weight done before the stage, and the stage's own weight.
  double before = 0.0;
  double weight = weights_.setup;
  if (stage >= 1) {
    before += weights_.setup;
    weight = weights_.initial;
  }
  if (stage >= 2) {
    before += weights_.initial;
    weight = stage == loops_ + 1 ? last_pass_weight : 1.0;
  }
  if (stage >= 2 && stage <= loops_ + 1) before += stage - 2;
  if (stage >= loops_ + 2) {
    before += (loops_ - 1) + last_pass_weight;
    weight = weights_.quotient;
  }
  if (stage == loops_ + 3) {
    before += weights_.quotient;
    weight = weights_.writing;
  }
  return std::min(1.0, (before + within * weight) / total_);
}

double ProgressModel::expected_work(int32_t stage, int32_t n) const {
  // Measured with bench/progress: the same at every size, 30n and 22n; the last pass and the
  // quotient counted from their products (5n, 17n).
  if (stage == 1) return 30.0 * n;
  if (stage == loops_ + 1) return last_pass_work * n;
  if (stage >= 2 && stage <= loops_) return pass_work * n;
  if (stage == loops_ + 2) return 17.0 * n;
  return 0.0;
}

double time_left(double elapsed, double fraction) {
  if (!(fraction > 0.0)) return -1.0;
  return elapsed * (1.0 - std::min(fraction, 1.0)) / fraction;
}
