#include "system/stop_request.h"

#include <atomic>

namespace {

std::atomic<bool> stop_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the request is set from signal handlers");

}  // namespace

void request_run_stop() { stop_requested.store(true, std::memory_order_relaxed); }

bool run_stop_requested() { return stop_requested.load(std::memory_order_relaxed); }

void withdraw_run_stop() { stop_requested.store(false, std::memory_order_relaxed); }
