#include "run/settings.h"

#include <atomic>

#include "bignum/scratch_store.h"
#include "fft/work_pool.h"

namespace {

std::atomic<int32_t> threads{0};

}  // namespace

void run_set_threads(int32_t n) {
  threads.store(n);
  work_pool_set_threads(n);
  // Long scratch reads go over the same pool, a part per thread.
  scratch_spread_reads(parallel_for, work_pool_threads());
}

int32_t run_threads() { return threads.load(); }
