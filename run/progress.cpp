#include "run/progress.h"

#include <algorithm>
#include <chrono>

#include "fastmul/work_meter.h"
#include "system/clock.h"
#include "text/elapsed.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

// Reports from inside a stage are at least this far apart.
constexpr int64_t report_interval_ns = 200'000'000;
// Inside a stage the fraction stops short of the stage's end, which only the stage's end
// reaches, so an expectation that falls short never runs the fraction into the next stage.
constexpr double within_cap = 0.95;

// The reports' own clock: always the system's, so that a test's clock (clock.h), which
// counts its readings, sees only the memo lines' readings.
int64_t steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

RunProgress::RunProgress(Toolkit& ui, const RunSizes& sizes)
    : ui_(ui), sizes_(sizes), model_(sizes.k, sizes.loops), start_(steady_ns()) {
  stage_units_ = work_meter_units();
  work_meter_watch(&RunProgress::on_work, this);
  report(0.0);
}

RunProgress::~RunProgress() { work_meter_watch(nullptr, nullptr); }

int32_t RunProgress::elapsed() const {
  return t0_ == 0 ? 0 : elapsed_seconds(t0_, clock_monotonic_ns());
}

void RunProgress::setup_done() {
  t0_ = clock_monotonic_ns();
  next_stage();
}

void RunProgress::initial_values_done() {
  ui_.memo_add(elapsed_line(local_text(text::initial_done), elapsed()));
  next_stage();
}

void RunProgress::pass_done(int32_t j) {
  ui_.memo_add(elapsed_line(local_text(text::pass_done), elapsed(), j));
  if (j == 1) pass_work_ = static_cast<double>(work_meter_units() - stage_units_);
  next_stage();
}

void RunProgress::quotient_done() { next_stage(); }

void RunProgress::written() {
  stage_ = model_.stages();
  report(1.0);
}

void RunProgress::stopped() { ui_.memo_add(elapsed_line(local_text(text::run_stopped), elapsed())); }

void RunProgress::on_work(void* self) {
  RunProgress& p = *static_cast<RunProgress*>(self);
  if (steady_ns() - p.reported_ < report_interval_ns) return;
  // Passes after the first expect what the first one took; the last (a series) does not.
  const bool later_pass = p.stage_ > 2 && p.stage_ <= p.sizes_.loops && p.pass_work_ > 0;
  const double expected =
      later_pass ? p.pass_work_ : p.model_.expected_work(p.stage_, p.sizes_.n);
  if (expected <= 0) return;
  const double done = static_cast<double>(work_meter_units() - p.stage_units_);
  p.report(std::min(within_cap, done / expected));
}

void RunProgress::next_stage() {
  ++stage_;
  stage_units_ = work_meter_units();
  report(0.0);
}

void RunProgress::report(double within) {
  const int64_t now = steady_ns();
  reported_ = now;
  fraction_ = std::max(fraction_, model_.fraction(stage_, within));
  const double elapsed = static_cast<double>(now - start_) * 1e-9;
  // No estimate before the first stage that computes is behind.
  const double left = stage_ >= 2 ? time_left(elapsed, fraction_) : -1.0;
  const int passes = std::clamp(stage_ - 2, 0, sizes_.loops);
  ui_.progress({fraction_, elapsed, left, passes, sizes_.loops});
}
