/*
 * Runs a deadline on a separate thread: the constructor starts a thread that waits on a condition
 * variable for the scaled limit, and the destructor sets over_ under the mutex, wakes the thread
 * and joins it. On timeout the thread names the test on stderr, kills the guarded processes and
 * exits with 124.
 */
#include "support/watchdog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/process_guard.h"

namespace {

// The name of the GoogleTest test that is running.
std::string running_test() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name()
                                     : std::string("a test");
  if (test != nullptr && test->value_param() != nullptr)
    name += std::string(" with ") + test->value_param();
  return name;
}

}  // namespace

Watchdog::Watchdog(std::chrono::seconds limit) : Watchdog(limit, running_test()) {}

Watchdog::Watchdog(std::chrono::seconds limit, const std::string& name) {
  const std::chrono::seconds scaled = limit * kUnoptimizedSlowdown;
  thread_ = std::thread([this, name, scaled] {
    std::unique_lock<std::mutex> lock(mutex_);
    // The predicate covers spurious wakeups and returns as soon as the destructor has set over_.
    if (ended_.wait_for(lock, scaled, [this] { return over_; })) return;
    std::fprintf(stderr,
                 "\nWATCHDOG: %s is still running after %lld s, a few times its normal length: "
                 "it hangs\n",
                 name.c_str(), static_cast<long long>(scaled.count()));
    std::fflush(stderr);
    end_guarded_processes();
    std::_Exit(124);
  });
}

Watchdog::~Watchdog() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    over_ = true;
  }
  ended_.notify_one();
  thread_.join();
}
