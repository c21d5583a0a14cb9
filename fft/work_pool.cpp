// The worker pool: one job at a time, items claimed from a shared counter.
//
// A job is published as one 64-bit word, (count << 32) | next: a thread claims item i by
// adding one to the word and owns it when i < count, reading count from the same word it
// incremented, so a thread that wakes late can never run an item of a job that is over or
// take an index past the end of the current one. The caller waits for `completed` to reach
// count, not for the workers to wake: a worker that sleeps through a whole job costs nothing.
// Workers sleep on `generation`, which the caller bumps to announce a job or a stop.
#include "fft/work_pool.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kMaxThreads = 64;

// Pause rounds a thread polls before it sleeps (about a millisecond): enough to bridge the
// serial steps between the parallel ones of a product (a real-data sweep, a scratch transfer)
// without a futex wake, which on a virtual machine takes up to 50 µs each time; short enough
// that a pool idle between commands soon leaves the core to others. Spinning 30 times longer
// than before made whole runs 3 to 7 % faster on two threads.
constexpr int kSpinRounds = 30000;

struct Pool {
  std::mutex owner;  // held by the thread whose job the pool runs, and while resizing
  std::vector<std::thread> workers;
  std::atomic<int> threads{1};  // workers + 1, readable without the lock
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

void spin_pause() { __builtin_ia32_pause(); }

// Claims and runs items of the job in claims until none is left.
void run_items(Pool& p) {
  for (;;) {
    uint64_t word = p.claims.fetch_add(1, std::memory_order_acq_rel);
    uint32_t i = static_cast<uint32_t>(word), count = static_cast<uint32_t>(word >> 32);
    if (i >= count) return;
    p.item(p.context, static_cast<int>(i));
    if (p.completed.fetch_add(1, std::memory_order_acq_rel) + 1 == count) p.completed.notify_one();
  }
}

void worker_loop(Pool& p, uint32_t seen) {
  inside_job = true;
  for (;;) {
    uint32_t g = p.generation.load(std::memory_order_acquire);
    for (int r = 0; g == seen && r < kSpinRounds; ++r) {
      spin_pause();
      g = p.generation.load(std::memory_order_acquire);
    }
    while (g == seen) {
      p.generation.wait(seen, std::memory_order_acquire);
      g = p.generation.load(std::memory_order_acquire);
    }
    seen = g;
    if (p.stopping.load(std::memory_order_relaxed)) return;
    run_items(p);
  }
}

int all_cores() { return std::max(1u, std::thread::hardware_concurrency()); }

// With p.owner held: stops the workers and starts threads − 1 new ones.
void resize(Pool& p, int threads) {
  if (!p.workers.empty()) {
    p.stopping.store(true, std::memory_order_relaxed);
    p.generation.fetch_add(1, std::memory_order_release);
    p.generation.notify_all();
    for (std::thread& t : p.workers) t.join();
    p.workers.clear();
    p.stopping.store(false, std::memory_order_relaxed);
  }
  const uint32_t seen = p.generation.load(std::memory_order_relaxed);
  for (int i = 1; i < threads; ++i) p.workers.emplace_back(worker_loop, std::ref(p), seen);
  p.threads.store(threads, std::memory_order_relaxed);
}

// The pool, sized to all cores on first use. Never destroyed: its sleeping workers end with
// the process, so an exit while a computation runs on another thread cannot wait on a join.
Pool& pool() {
  static Pool* p = [] {
    Pool* made = new Pool;
    resize(*made, all_cores());
    return made;
  }();
  return *p;
}

}  // namespace

void work_pool_set_threads(int threads) {
  threads = threads <= 0 ? all_cores() : std::min(threads, kMaxThreads);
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
  p.generation.notify_all();

  inside_job = true;
  run_items(p);
  inside_job = false;

  const uint32_t all = static_cast<uint32_t>(count);
  uint32_t done = p.completed.load(std::memory_order_acquire);
  for (int r = 0; done != all && r < kSpinRounds; ++r) {
    spin_pause();
    done = p.completed.load(std::memory_order_acquire);
  }
  while (done != all) {
    p.completed.wait(done, std::memory_order_acquire);
    done = p.completed.load(std::memory_order_acquire);
  }
  p.owner.unlock();
}
