// StatusLine: the live line on a terminal's stderr during a computation: the share of the run
// done, the estimated time left, the elapsed time, the pass and the size, from the run's
// progress reports (run/toolkit.h). A ticker thread redraws it every second between reports;
// memo output hides it for the moment it prints. The line is cut to the terminal's width, read
// again at every draw and at once when the window changes size (SIGWINCH), so it never wraps.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

#include "run/toolkit.h"

// The text of the line for a run of digits decimals: report as it came, with since seconds
// gone by after it (the elapsed time counts on, the time left down, not below 0), in the
// chosen language. Cut to width columns when width > 0.
std::string status_text(long digits, const ProgressReport& report, double since, int width);

// The longest start of text that fills at most width columns of a terminal, never cutting a
// character: a wide character (Japanese) takes two columns; under a locale whose character
// set is not UTF-8 each byte counts as one column.
std::string cut_to_columns(const std::string& text, int width);

class StatusLine {
 public:
  // A line for a run of digits decimals on err; enabled only when err is a terminal.
  StatusLine(std::FILE* err, long digits, bool enabled);
  ~StatusLine();
  StatusLine(const StatusLine&) = delete;
  StatusLine& operator=(const StatusLine&) = delete;

  // Puts a stopped line back in service for the next run of a loop or series, a run of digits
  // decimals: its first progress report shows the line again.
  void restart(long digits);
  // A progress report: shows or updates the line (starting the ticker on the first one).
  void update(const ProgressReport& report);
  // Removes the line for good (the run is over).
  void stop();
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
  int width() const;  // the terminal's columns, 0 when unknown

  std::FILE* err_;
  long digits_;
  bool enabled_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread ticker_;
  bool running_ = false;  // between the first update and stop
  bool stopping_ = false;
  volatile bool shown_ = false;
  size_t shown_length_ = 0;  // columns of the line on the screen
  ProgressReport report_{};
  std::chrono::steady_clock::time_point noticed_;
};
