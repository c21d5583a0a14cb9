#include "run/settings.h"

#include <algorithm>
#include <atomic>

#include "bignum/spread.h"
#include "system/thread_default.h"
#include "system/work_pool.h"

namespace {

std::atomic<int32_t> threads{0};

}  // namespace

ThreadCount run_set_threads(int32_t n) {
  threads.store(n);
  work_pool_set_threads(n);
  // The number routines' long passes and scratch reads go over the same pool.
  bignum_set_spread(parallel_for, work_pool_threads());
  const int32_t asked = n > 0 ? std::min(n, max_threads) : thread_default();
  return {asked, static_cast<int32_t>(work_pool_threads())};
}

int32_t run_threads() { return threads.load(); }
