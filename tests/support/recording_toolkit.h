// What the run suites share: a toolkit that records everything the commands show, and a clock
// that a test sets.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "run/toolkit.h"
#include "system/clock.h"
#include "system/clock_seam.h"

struct RecordedBox {
  std::string text, caption;
  BoxIcon icon;
};


// Records memo lines (with the clears as the line "<clear>"), boxes and progress notices.
class RecordingToolkit : public Toolkit {
 public:
  explicit RecordingToolkit(int index = -1) : index(index) {}
  void memo_clear() override {
    memo.clear();
    ++clears;
  }
  void memo_add(const std::string& line) override {
    memo.push_back(line);
    added.push_back(line);
  }
  void message_box(const std::string& text, const std::string& caption, BoxIcon icon) override {
    boxes.push_back({text, caption, icon});
  }
  void progress(const ProgressReport& report) override { notices.push_back(report); }

  int index;
  std::vector<std::string> memo;   // the memo as it stands
  std::vector<std::string> added;  // every line ever added, clears or not
  int clears = 0;
  std::vector<RecordedBox> boxes;
  std::vector<ProgressReport> notices;
};

// A clock for tests, installed for the life of the object: the wall clock stands at `wall`;
// the monotonic clock moves `step` seconds forward at every reading, so each report of a run
// comes one step after the one before.
class FakeClock : public ClockSource {
 public:
  explicit FakeClock(time_t wall, int64_t step = 1) : wall_(wall), step_(step) {
    seam_clock_source(this);
  }
  ~FakeClock() override { seam_clock_source(nullptr); }
  int64_t monotonic_ns() override { return mono_ += step_ * 1'000'000'000; }
  time_t wall() override { return wall_; }

 private:
  int64_t mono_ = 1'000'000'000'000;
  time_t wall_;
  int64_t step_;
};

// The layout of "pi.dat" for "3." and the decimals (a count that is not a multiple of ten),
// built line by line: ten groups of ten to a line, an empty line after every tenth line.
// What a warning adds after the name of a file that the I/O seam made fail: the system's text
// for EIO in brackets.
inline std::string seam_reason() { return "（" + std::string(std::strerror(EIO)) + "）"; }

inline std::string expected_layout(const std::string& decimals) {
  std::string out = "3.\n\n";
  for (size_t at = 0, line = 0; at < decimals.size(); at += 100) {
    const std::string digits = decimals.substr(at, 100);
    for (size_t g = 0; g < digits.size(); g += 10) {
      if (g > 0) out += ' ';
      out += digits.substr(g, 10);
    }
    out += "\n";
    if (digits.size() == 100 && ++line % 10 == 0) out += "\n";
  }
  return out;
}
