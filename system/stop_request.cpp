/*
 * Keeps one process-wide request that goes from none to a run's stop, which can be withdrawn, or
 * to ending, which nothing undoes. Run stops and withdrawals use compare-exchange, so neither can
 * overwrite ending; a look that finds ending first lets the calling thread take the posted end
 * signal.
 */
#include "system/stop_request.h"

#include <atomic>

#include "system/end_signals.h"

namespace {

// No request; a run's stop (request_run_stop); the process's end (request_ending_stop), which
// stays.
constexpr int kNone = 0;
constexpr int kRunStop = 1;
constexpr int kEnding = 2;

std::atomic<int> stop_requested{kNone};
static_assert(std::atomic<int>::is_always_lock_free, "the request is set from signal handlers");

}  // namespace

void request_run_stop() {
  int none = kNone;
  stop_requested.compare_exchange_strong(none, kRunStop, std::memory_order_relaxed);
}

void request_ending_stop() { stop_requested.store(kEnding); }

bool run_stop_requested() {
  const int request = stop_requested.load(std::memory_order_relaxed);
  if (request == kEnding) {
    std::atomic_thread_fence(std::memory_order_acquire);  // the posted signal is seen
    take_posted_end_signal();
  }
  return request != kNone;
}

void withdraw_run_stop() {
  int run_stop = kRunStop;
  stop_requested.compare_exchange_strong(run_stop, kNone, std::memory_order_relaxed);
}
