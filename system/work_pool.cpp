// The worker pool: one job at a time, items claimed from a shared counter.
//
// A job is published as one 64-bit word, (count << 32) | next: a thread claims item i by
// adding one to the word and owns it when i < count, reading count from the same word it
// incremented, so a thread that wakes late can never run an item of a job that is over or
// take an index past the end of the current one. The caller waits for `completed` to reach
// count, not for the workers to wake: a worker that sleeps through a whole job costs nothing.
// Workers sleep on `generation`, which the caller bumps to announce a job or a stop.
#include "system/work_pool.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "system/thread_default.h"
#include "system/thread_signals.h"
#include "system/usable_cpus.h"
#include "system/word_wait.h"

namespace {

// Pause rounds a thread polls before it sleeps (about a millisecond): enough to bridge the
// serial steps between the parallel ones of a product (a scratch transfer, a carry check)
// without a futex wake, which on a virtual machine takes up to 50 µs each time; short enough
// that a pool idle between commands soon leaves the core to others. Spinning 30 times longer
// than before made whole runs 3 to 7 % faster on two threads.
constexpr int kSpinRounds = 30000;
// While it polls, a thread offers its processor every so many rounds (a yield): on a
// machine busy with other work, the process that needs the processor gets it instead of a
// thread that only waits; on an idle one the call returns at once.
constexpr int kRoundsPerYield = 256;

struct Pool {
  std::mutex owner;  // held by the thread whose job the pool runs, and while resizing
  std::vector<std::thread> workers;
  std::atomic<int> threads{1};  // workers + 1, readable without the lock
  // Rounds a waiting thread polls before it sleeps: kSpinRounds when every thread can have a
  // processor of its own, 0 when there are more threads than processors (a thread that polls
  // would then take turns with the very threads it waits for).
  int spin_rounds = 0;
  std::atomic<uint32_t> generation{0};
  std::atomic<uint64_t> claims{0};  // (count << 32) | next item
  std::atomic<uint32_t> completed{0};
  std::atomic<bool> stopping{false};  // read by a worker at every wake
  void (*item)(void*, int) = nullptr;
  void* context = nullptr;
};

// True on pool workers and on a caller while it runs items: a nested parallel_for runs its
// items on the spot instead of waiting for a pool that is busy with its own outer job.
thread_local bool inside_job = false;

// Round r of a thread's polling: a pause, and every kRoundsPerYield rounds a yield.
void spin_pause(int r) {
  if (r % kRoundsPerYield == kRoundsPerYield - 1) {
    std::this_thread::yield();
  } else {
    __builtin_ia32_pause();
  }
}

// Claims and runs items of the job in claims until none is left. Kept out of line so that a
// profile's call chains tell work inside an item from waiting (bench/profile).
[[gnu::noinline]] void run_items(Pool& p) {
  for (;;) {
    uint64_t word = p.claims.fetch_add(1, std::memory_order_acq_rel);
    uint32_t i = static_cast<uint32_t>(word), count = static_cast<uint32_t>(word >> 32);
    if (i >= count) return;
    p.item(p.context, static_cast<int>(i));
    if (p.completed.fetch_add(1, std::memory_order_acq_rel) + 1 == count) {
      word_wake_one(p.completed);
    }
  }
}

void worker_loop(Pool& p, uint32_t seen) {
  block_asynchronous_signals();
  inside_job = true;
  for (;;) {
    uint32_t g = p.generation.load(std::memory_order_acquire);
    for (int r = 0; g == seen && r < p.spin_rounds; ++r) {
      spin_pause(r);
      g = p.generation.load(std::memory_order_acquire);
    }
    while (g == seen) {
      word_wait(p.generation, seen);
      g = p.generation.load(std::memory_order_acquire);
    }
    seen = g;
    if (p.stopping.load(std::memory_order_relaxed)) return;
    run_items(p);
  }
}


// With p.owner held: stops the workers and starts threads − 1 new ones, or as many as the
// system lets it start (a process limit, no memory for a stack): the pool then has fewer.
void resize(Pool& p, int threads) {
  if (!p.workers.empty()) {
    p.stopping.store(true, std::memory_order_relaxed);
    p.generation.fetch_add(1, std::memory_order_release);
    word_wake_all(p.generation);
    for (std::thread& t : p.workers) t.join();
    p.workers.clear();
    p.stopping.store(false, std::memory_order_relaxed);
  }
  const uint32_t seen = p.generation.load(std::memory_order_relaxed);
  p.spin_rounds = threads <= usable_cpus() ? kSpinRounds : 0;
  try {
    p.workers.reserve(static_cast<size_t>(threads - 1));
    for (int i = 1; i < threads; ++i) p.workers.emplace_back(worker_loop, std::ref(p), seen);
  } catch (const std::exception&) {
    // std::system_error from the thread, or std::bad_alloc: the pool works with those started.
  }
  p.threads.store(static_cast<int>(p.workers.size()) + 1, std::memory_order_relaxed);
}

// The pool, sized to all cores on first use. Never destroyed: its sleeping workers end with
// the process, so an exit while a computation runs on another thread cannot wait on a join.
Pool& pool() {
  static Pool* p = [] {
    Pool* made = new Pool;
    resize(*made, thread_default());
    return made;
  }();
  return *p;
}

}  // namespace

void work_pool_set_threads(int threads) {
  threads = threads <= 0 ? thread_default() : std::min(threads, max_threads);
  Pool& p = pool();
  std::lock_guard<std::mutex> hold(p.owner);
  if (static_cast<int>(p.workers.size()) + 1 != threads) resize(p, threads);
}

int work_pool_threads() { return pool().threads.load(std::memory_order_relaxed); }

void parallel_for(int count, void (*item)(void* context, int i), void* context) {
  if (count <= 0) return;
  Pool& p = pool();
  if (count == 1 || inside_job || !p.owner.try_lock()) {
    for (int i = 0; i < count; ++i) item(context, i);
    return;
  }
  if (p.workers.empty()) {
    p.owner.unlock();
    for (int i = 0; i < count; ++i) item(context, i);
    return;
  }
  // Publish the job: its fields first, then the claim word (release), then wake the workers.
  p.item = item;
  p.context = context;
  p.completed.store(0, std::memory_order_relaxed);
  p.claims.store(static_cast<uint64_t>(count) << 32, std::memory_order_release);
  p.generation.fetch_add(1, std::memory_order_release);
  word_wake_all(p.generation);

  inside_job = true;
  run_items(p);
  inside_job = false;

  const uint32_t all = static_cast<uint32_t>(count);
  uint32_t done = p.completed.load(std::memory_order_acquire);
  for (int r = 0; done != all && r < p.spin_rounds; ++r) {
    spin_pause(r);
    done = p.completed.load(std::memory_order_acquire);
  }
  while (done != all) {
    word_wait(p.completed, done);
    done = p.completed.load(std::memory_order_acquire);
  }
  p.owner.unlock();
}
