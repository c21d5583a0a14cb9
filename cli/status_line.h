// StatusLine: the live line on a terminal's stderr during a computation: size, pass j of the
// passes announced, elapsed time and an estimate of the time left. A ticker thread redraws it
// every second between the progress notices; memo output hides it for the moment it prints.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

// The text of the line: digits, passes done of total, elapsed seconds, and the seconds left
// (negative: no estimate yet).
std::string status_text(long digits, int done, int total, long elapsed, long left);

// Seconds left after `done` passes of `total` took `elapsed` seconds: the initial values and
// the final quotient each cost about one pass, so `done + 1` of `total + 2` units are behind.
// -1 before the first pass.
long estimate_left(int done, int total, long elapsed);

class StatusLine {
 public:
  // A line for a run of digits decimals on err; enabled only when err is a terminal.
  StatusLine(std::FILE* err, long digits, bool enabled);
  ~StatusLine();
  StatusLine(const StatusLine&) = delete;
  StatusLine& operator=(const StatusLine&) = delete;

  // A progress notice: shows or updates the line (starting the ticker on the first one).
  void update(int done, int total, long elapsed);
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

  std::FILE* err_;
  long digits_;
  bool enabled_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread ticker_;
  bool running_ = false;  // between the first update and stop
  bool stopping_ = false;
  volatile bool shown_ = false;
  int done_ = 0, total_ = 0;
  long elapsed_ = 0;
  std::chrono::steady_clock::time_point noticed_;
};
