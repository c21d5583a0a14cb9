// StatusStrip: the strip below the memo, as the Linux window has it. During a run: a progress
// bar, and the elapsed time and the estimated time left in the memo's style ("経過 0時間 01分
// 20秒　残り約 0時間 03分 10秒"), counted on four times a second between the run's reports. The
// clock stops when the run's time is taken and then shows that figure, with two decimals under
// a minute ("経過 0.53秒"). When no run is under way: the last run's outcome, or nothing.
// Always: the working folder.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>

#include "run/toolkit.h"

class StatusStrip {
 public:
  // The strip's height below the memo's gap: three rows of 20 pixels, 2 pixels apart.
  static constexpr int height = 64;

  // Makes the strip's controls in parent from (left, top), width pixels wide: the bar, the
  // times in times_font, the folder in folder_font. The strip's clock is parent's timer
  // timer_id, which the parent hands to tick().
  void create(HWND parent, HFONT times_font, HFONT folder_font, int left, int top, int width,
              UINT_PTR timer_id);

  enum class Outcome { finished, stopped, failed };

  // A run begins: the bar at 0, the clock at 0, no estimate.
  void run_started();
  // A report of the run under way; after the run's time was taken it moves only the bar.
  void show_report(const ProgressReport& report);
  // The run's time is taken: the clock stops at seconds, which the strip shows from now on.
  void run_timed(double seconds);
  // The run has ended: the bar and the times keep its last state and its outcome is shown;
  // after a failure (whose box says what happened) the strip is emptied.
  void run_ended(Outcome outcome);
  // A run refused before it began: the bar emptied and why in place of the times.
  void show_refused(const std::string& why);
  // The clock's tick: the times moved on from the last report.
  void tick();
  // The seconds since the run began (the run's time once taken).
  double seconds() const;

 private:
  void show_times(const std::string& text);
  void stop_clock();

  HWND parent_ = nullptr;
  HWND bar_ = nullptr;
  HWND times_ = nullptr;
  HWND folder_ = nullptr;
  UINT_PTR timer_id_ = 0;
  bool ticking_ = false;
  ProgressReport report_{};
  std::chrono::steady_clock::time_point report_time_;
};
