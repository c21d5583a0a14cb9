// A small fixed pool of worker threads for independent work items: the transform's blocks,
// butterfly ranges and permutation tiles, and any other arithmetic whose items touch disjoint
// memory (the pointwise products and buffer loads of a multiplication, for instance).
//
// The pool has threads − 1 workers; the thread that calls parallel_for is the last one and
// takes items too, so a pool of N threads never runs more than N at once. Workers are made
// when the pool is sized (work_pool_set_threads, or the first parallel_for: all cores) and
// live until the next resize; between jobs they spin for about a millisecond, then sleep
// (system/word_wait.h). parallel_for allocates nothing, so the arithmetic below run/ may call it.
//
// Results must not depend on the thread count: every item has to compute the same bits on
// whichever thread runs it, in whatever order. Items that share no written memory and keep no
// state beyond their own locals satisfy this.
#pragma once

// Sizes the pool to threads (1 … 64; 0 or less: thread_default(), system/thread_default.h)
// and returns at once if it already has that size. Otherwise waits for a parallel_for under
// way, stops the workers and starts threads − 1 new ones; when the system refuses to start a
// thread, the pool keeps the ones it could start (work_pool_threads tells how many). Allocates:
// call it from set-up code (run/settings.h), never from inside an item.
void work_pool_set_threads(int threads);

// The number of threads parallel_for uses (workers + the caller), ≥ 1, without waiting for a
// job under way. Sizes the pool to all cores when it has not been sized yet.
int work_pool_threads();

// Runs item(context, i) once for every i = 0 … count − 1 and returns when all have ended.
// The items are spread over the pool's threads in no fixed order. They run on the calling
// thread alone when count ≤ 1, when the pool has one thread, when called from inside an item
// (nested), or while another thread's parallel_for has the pool.
void parallel_for(int count, void (*item)(void* context, int i), void* context);

// The same for any callable item(i) (a lambda), passed by reference: no copy, no allocation.
template <class Item>
void parallel_for(int count, const Item& item) {
  parallel_for(
      count, [](void* context, int i) { (*static_cast<const Item*>(context))(i); },
      const_cast<Item*>(&item));
}
