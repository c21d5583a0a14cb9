// RunProgress: the progress reports of a run, for the memo and for the front ends.
//
// The memo: each report point adds its line, with the elapsed time as hours, minutes and
// seconds counted from t0 (the end of the set-up) on the monotonic clock.
// The front ends: the toolkit's progress notice carries the fraction of the run done (the
// ProgressModel of run/progress_model.h), the seconds since the run's start and the estimated
// seconds left, on the system's steady clock. It comes at every stage's end and, while a stage computes, from the work meter
// at most every 0.2 s; the fraction never goes back and is 1 once pi.dat is written.
#pragma once

#include <cstdint>

#include "results/sizes.h"
#include "run/progress_model.h"
#include "run/toolkit.h"

class RunProgress {
 public:
  // Starts the run's clock (the set-up begins now), watches the work meter and reports 0.
  RunProgress(Toolkit& ui, const RunSizes& sizes);
  ~RunProgress();
  RunProgress(const RunProgress&) = delete;
  RunProgress& operator=(const RunProgress&) = delete;

  // The scratch files are made: reads t0, from which the memo's times count.
  void setup_done();
  int64_t t0() const { return t0_; }
  // Whole seconds since t0 (0 before setup_done).
  int32_t elapsed() const;

  void initial_values_done();  // "… 初期値の計算を終了しました。"
  void pass_done(int32_t j);   // "… j回目のル－プを終了しました。"
  void quotient_done();        // no memo line
  void written();              // pi.dat is in place: the fraction is 1 (no memo line)
  void stopped();              // "… 計算を中止しました。"

 private:
  static void on_work(void* self);
  // Ends the current stage and reports.
  void next_stage();
  // Reports the fraction of the current stage with within of it done.
  void report(double within);

  Toolkit& ui_;
  RunSizes sizes_;
  ProgressModel model_;
  int64_t start_;        // the run's start on the steady clock
  int64_t t0_ = 0;       // 0 until setup_done
  int32_t stage_ = 0;    // the stage under way (progress_model.h)
  int64_t stage_units_;  // the work meter's count when the stage began
  double pass_work_ = 0; // the work of pass 1 once measured: the expectation of the others
                         // but the last
  double fraction_ = 0;  // the last fraction reported
  int64_t reported_ = 0; // when the last report went out
};
