#include "run/progress.h"

#include "run/clock.h"
#include "run/elapsed.h"
#include "run/texts.h"

RunProgress::RunProgress(Toolkit& ui, int32_t loops)
    : ui_(ui), loops_(loops), t0_(clock_monotonic_ns()) {
  ui_.progress(0, loops_, 0);
}

int32_t RunProgress::elapsed() const { return elapsed_seconds(t0_, clock_monotonic_ns()); }

void RunProgress::initial_values_done() {
  const int32_t s = elapsed();
  ui_.memo_add(elapsed_line(text::initial_done, s));
  ui_.progress(0, loops_, s);
}

void RunProgress::pass_done(int32_t j) {
  const int32_t s = elapsed();
  ui_.memo_add(elapsed_line(text::pass_done, s, j));
  ui_.progress(j, loops_, s);
}
