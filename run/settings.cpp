#include "run/settings.h"

#include <atomic>

#include "bignum/spread.h"
#include "fft/work_pool.h"

namespace {

std::atomic<int32_t> threads{0};

}  // namespace

void run_set_threads(int32_t n) {
  threads.store(n);
  work_pool_set_threads(n);
  // The number routines' long passes and scratch reads go over the same pool.
  bignum_set_spread(parallel_for, work_pool_threads());
}

int32_t run_threads() { return threads.load(); }
