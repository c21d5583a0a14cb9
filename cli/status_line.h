// StatusLine: the live line on a terminal's stderr during a computation: the share of the run
// done, the estimated time left, the elapsed time, the pass and the size, from the run's
// progress reports (run/toolkit.h). A ticker thread redraws it every second between reports;
// memo output hides it for the moment it prints. The line fits the terminal's width, read again
// at every draw and at once when the window changes size (SIGWINCH): it never wraps, so a
// carriage return and a clear to the end of the line take it off, and no line above it is ever
// touched. After a finished run a last line gives the run's time.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "run/toolkit.h"

// A run's place in a series: the index from 1 and the series' runs (count 1 or less: no series).
struct SeriesPlace {
  int index = 0, count = 0;
};

// The text of the line for a run of digits decimals (the place-th run of a series): report as it came, with since seconds
// gone by after it (the elapsed time counts on, the time left down, not below 0), in the
// chosen language. When width > 0, whole fields are dropped from the right until the line
// fills at most width columns (empty when even the first, the percentage, is wider): a value
// is never cut.
std::string status_text(long digits, const ProgressReport& report, double since, int width,
                        SeriesPlace place = {});

// The last line after a finished run of digits decimals in passes passes: 100 %, the run's
// time (seconds with two decimals under a minute, else h:mm:ss), the passes and the digits,
// fitted to width like status_text.
std::string finished_status_text(long digits, double seconds, int passes, int width,
                                 SeriesPlace place = {});

// The columns text (UTF-8, whatever the locale) fills on a terminal: a wide character
// (Japanese) takes two, a combining mark none; a byte that starts no UTF-8 character, one.
int display_columns(const std::string& text);

class StatusLine {
 public:
  // A line for a run of digits decimals on err; enabled only when err is a terminal.
  StatusLine(std::FILE* err, long digits, bool enabled);
  ~StatusLine();
  StatusLine(const StatusLine&) = delete;
  StatusLine& operator=(const StatusLine&) = delete;

  // Puts a stopped line back in service for the next run of a loop or series, a run of digits
  // decimals at place in a series: its first progress report shows the line again.
  void restart(long digits, SeriesPlace place = {});
  // A progress report: shows or updates the line (starting the ticker on the first one).
  void update(const ProgressReport& report);
  // Removes the line for good (the run is over).
  void stop();
  // After a finished run: prints finished_status_text as a line of its own (on a terminal).
  void finish(double seconds, int passes);
  // Runs print with the line taken off the screen, then puts it back.
  template <class Print>
  void around(Print print) {
    std::lock_guard<std::mutex> hold(mutex_);
    erase();
    print();
    draw();
  }
  // Whether the line is on the screen now; for the signal handler, which erases it itself.
  bool shown() const { return shown_; }

 private:
  void draw();   // with mutex_ held
  void erase();  // with mutex_ held
  void tick();
  // The columns a line may fill: one short of the terminal's width (a line that fills the last
  // column leaves some terminals waiting to wrap); 0 when the width is unknown.
  int line_width() const;

  std::FILE* err_;
  long digits_;
  SeriesPlace place_{};
  bool enabled_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread ticker_;
  bool running_ = false;  // between the first update and stop
  bool stopping_ = false;
  volatile bool shown_ = false;
  ProgressReport report_{};
  std::chrono::steady_clock::time_point noticed_;
};
