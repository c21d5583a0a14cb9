// RunProgress: the progress reports of a run. Each report point adds its memo line (elapsed
// time as hours, minutes and seconds) and gives the toolkit's progress notice (passes done of
// passes announced, elapsed seconds), counting from t0 on the monotonic clock.
#pragma once

#include <cstdint>

#include "ui/toolkit.h"

class RunProgress {
 public:
  // Reads t0 now and notifies 0 passes done of loops.
  RunProgress(Toolkit& ui, int32_t loops);

  int64_t t0() const { return t0_; }
  // Whole seconds since t0.
  int32_t elapsed() const;

  void initial_values_done();  // "… 初期値の計算を終了しました。", notice 0 of loops
  void pass_done(int32_t j);  // "… j回目のル－プを終了しました。", notice j of loops

 private:
  Toolkit& ui_;
  int32_t loops_;
  int64_t t0_;
};
