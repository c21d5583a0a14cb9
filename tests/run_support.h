// What the run suites share: a toolkit that records everything the commands show, and a clock
// that a test sets.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "run/clock.h"
#include "ui/toolkit.h"

struct RecordedBox {
  std::string text, caption;
  BoxIcon icon;
};

struct RecordedProgress {
  int done, total;
  long elapsed;
};

// Records memo lines (with the clears as the line "<clear>"), boxes and progress notices.
class RecordingToolkit : public Toolkit {
 public:
  explicit RecordingToolkit(int index = -1) : index(index) {}
  int item_index() override { return index; }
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
  void progress(int done, int total, long elapsed) override {
    notices.push_back({done, total, elapsed});
  }

  int index;
  std::vector<std::string> memo;   // the memo as it stands
  std::vector<std::string> added;  // every line ever added, clears or not
  int clears = 0;
  std::vector<RecordedBox> boxes;
  std::vector<RecordedProgress> notices;
};

// A clock that stands still until a test moves it; installed for the life of the object.
class FakeClock : public ClockSource {
 public:
  explicit FakeClock(time_t wall_seconds = 0) : wall_(wall_seconds) { clock_set_source(this); }
  ~FakeClock() override { clock_set_source(nullptr); }
  int64_t monotonic_ns() override { return mono_; }
  time_t wall() override { return wall_; }
  void advance(int64_t seconds) {
    mono_ += seconds * 1'000'000'000;
    wall_ += seconds;
  }

 private:
  int64_t mono_ = 1'000'000'000'000;
  time_t wall_;
};
