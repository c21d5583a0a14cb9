// An in-test deadline for the tests whose failure mode is a hang (a loop that never sees its
// stop, a work split that waits for a part no thread runs): a Watchdog held for the length of
// the test ends the process when the test is still running after its limit, naming the test on
// stderr, so that a hang fails in seconds and says where instead of at the suite's timeout.
// Before it ends the process it kills the processes the test's guards hold
// (support/process_guard.h), so that a hung test leaves no child behind.
// A limit is a few times the test's normal length in the release build; a build without NDEBUG
// (the sanitizer build, unoptimized) multiplies it by kUnoptimizedSlowdown.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#ifdef NDEBUG
inline constexpr int kUnoptimizedSlowdown = 1;
#else
inline constexpr int kUnoptimizedSlowdown = 20;
#endif

class Watchdog {
 public:
  // Names the GoogleTest test that is running.
  explicit Watchdog(std::chrono::seconds limit);
  // Names the test test (for a suite of another framework).
  Watchdog(std::chrono::seconds limit, const std::string& test);
  // Disarms the deadline: the test ended in time.
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool over_ = false;
  std::thread thread_;
};
