// Internal: how the transform spreads its independent work over the pool (system/work_pool.h).
#pragma once

#include <atomic>

#include "fft/trig.h"
#include "system/work_pool.h"

namespace fft_detail {

// Smallest length (in doubles) whose permutation and complex passes go to the pool. A
// transform of 2^16 doubles takes about 0.2 ms; a worker that slept takes up to 50 µs to
// wake on a virtual machine, and below this length two threads were measured no faster than
// one. Shorter transforms run on the calling thread alone. The permutation of a backward
// transform follows a sweep that both threads did, so its lines sit in both cores' caches: in
// whole runs two threads permuted 2^16 … 2^20 doubles in 0.7 to 0.85 of one thread's time.
constexpr int kParallelMinDoubles = 1 << 16;

// Items a parallel step aims at per thread, so that uneven items and a thread that starts late
// still leave the threads about equally busy.
constexpr int kItemsPerThread = 4;

// The number of threads the permutation and the passes of a transform of n doubles use: 1 below
// kParallelMinDoubles.
inline int transform_threads(int n) { return n < kParallelMinDoubles ? 1 : work_pool_threads(); }

// parallel_for(count, item), adding the twiddle evaluations that workers make for the items to the
// calling thread's fft_trig_calls.
template <class Item>
void transform_items(int count, const Item& item) {
  std::atomic<long> item_calls{0};
  const long own_before = fft_trig_calls();
  parallel_for(count, [&](int i) {
    const long before = fft_trig_calls();
    item(i);
    if (const long calls = fft_trig_calls() - before; calls != 0)
      item_calls.fetch_add(calls, std::memory_order_relaxed);
  });
  // item_calls counts every item's calls; those of the caller's own items are already in its
  // count.
  const long own_items = fft_trig_calls() - own_before;
  fft_trig_credit_calls(item_calls.load(std::memory_order_relaxed) - own_items);
}

}  // namespace fft_detail
