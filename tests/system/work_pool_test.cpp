// The worker pool: every item runs exactly once whatever the pool's size and the number of
// items, nested and concurrent calls complete, two items can run at the same time (the worker
// blocking outside signals, the caller not), and the size follows work_pool_set_threads.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <pthread.h>
#include <signal.h>
#endif

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "support/watchdog.h"
#include "system/work_pool.h"

namespace {

// A job that never completes hangs the caller: the watchdog ends such a test in seconds.
class WorkPool : public ::testing::Test {
 protected:
  void TearDown() override { work_pool_set_threads(0); }

 private:
  Watchdog watchdog_{std::chrono::seconds(30)};
};

// Runs parallel_for(count) and returns how often each item ran.
std::vector<int> hits_of(int count) {
  std::vector<std::atomic<int>> hits(static_cast<size_t>(count));
  parallel_for(count, [&](int i) { hits[static_cast<size_t>(i)].fetch_add(1); });
  std::vector<int> plain;
  for (const std::atomic<int>& h : hits) plain.push_back(h.load());
  return plain;
}

TEST_F(WorkPool, EveryItemRunsExactlyOnce) {
  for (int threads : {1, 2, 3, 4, 17, 31, 64}) {
    work_pool_set_threads(threads);
    for (int count : {0, 1, 2, 3, 7, 64, 1000}) {
      for (int round = 0; round < 20; ++round) {
        EXPECT_EQ(hits_of(count), std::vector<int>(static_cast<size_t>(count), 1))
            << threads << " threads, " << count << " items";
      }
    }
  }
}

// Job after job of a few short items, each announced to sleeping workers and each awaited by
// the caller: a wake lost between the two (a worker, or the caller, asleep for good) hangs the
// test, and the watchdog fails it. Three threads on a machine of fewer processors never poll,
// so every job goes through the sleep and the wake.
TEST_F(WorkPool, ThousandsOfShortJobsEachComplete) {
  for (int threads : {2, 3}) {
    work_pool_set_threads(threads);
    std::atomic<long> sum{0};
    const int jobs = 20000;
    for (int j = 0; j < jobs; ++j) {
      parallel_for(3, [&](int i) { sum.fetch_add(i + 1, std::memory_order_relaxed); });
    }
    EXPECT_EQ(sum.load(), 6L * jobs) << threads << " threads";
  }
}

TEST_F(WorkPool, NestedCallsRunTheirItemsOnTheSpot) {
  work_pool_set_threads(3);
  std::vector<std::atomic<int>> hits(5 * 9);
  parallel_for(5, [&](int outer) {
    parallel_for(9, [&](int inner) { hits[static_cast<size_t>(outer * 9 + inner)].fetch_add(1); });
  });
  for (const std::atomic<int>& h : hits) EXPECT_EQ(h.load(), 1);
}

// Two threads of the program call parallel_for at the same time: one has the pool, the other
// runs its items itself; both get every item once.
TEST_F(WorkPool, CallsFromTwoThreadsAtOnceBothComplete) {
  work_pool_set_threads(2);
  std::atomic<int> wrong{0};
  auto caller = [&] {
    for (int round = 0; round < 200; ++round) {
      std::vector<int> hits = hits_of(50);
      if (hits != std::vector<int>(50, 1)) wrong.fetch_add(1);
    }
  };
  std::thread other(caller);
  caller();
  other.join();
  EXPECT_EQ(wrong.load(), 0);
}

// Item 0 waits until item 1 has started: it can end only if a worker runs item 1 while the
// caller is inside item 0. (The wait gives up after a minute, so a fault fails, not hangs.)
// The worker blocks the signals that come from outside, so that they reach the caller's
// thread, which does not.
TEST_F(WorkPool, TwoItemsRunAtTheSameTimeAndOnlyTheCallerTakesSignals) {
  work_pool_set_threads(2);
  const std::thread::id caller = std::this_thread::get_id();
  std::atomic<int> started{0};
  std::atomic<int> seen_together{0};
  std::atomic<int> on_worker{0}, worker_blocks{0}, caller_blocks{0};
  parallel_for(2, [&](int) {
    started.fetch_add(1);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (started.load() < 2 && std::chrono::steady_clock::now() < give_up)
      std::this_thread::yield();
    if (started.load() == 2) seen_together.fetch_add(1);
#ifdef _WIN32
    // Windows has no asynchronous signals: only where the items ran is checked.
    if (std::this_thread::get_id() != caller) {
      on_worker.fetch_add(1);
      worker_blocks.fetch_add(1);
    }
#else
    sigset_t blocked;
    pthread_sigmask(SIG_BLOCK, nullptr, &blocked);
    const bool blocks = sigismember(&blocked, SIGTERM) && sigismember(&blocked, SIGHUP) &&
                        sigismember(&blocked, SIGINT) && !sigismember(&blocked, SIGSEGV);
    if (std::this_thread::get_id() == caller) {
      caller_blocks.fetch_add(sigismember(&blocked, SIGTERM));
    } else {
      on_worker.fetch_add(1);
      worker_blocks.fetch_add(blocks);
    }
#endif
  });
  EXPECT_EQ(seen_together.load(), 2);
  EXPECT_EQ(on_worker.load(), 1);
  EXPECT_EQ(worker_blocks.load(), 1);
  EXPECT_EQ(caller_blocks.load(), 0);
}

TEST_F(WorkPool, SizeFollowsTheSetting) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  struct Row {
    int set, size;
  } rows[] = {{1, 1}, {3, 3}, {2, 2}, {0, cores}, {-5, cores}, {64, 64}, {200, 64}, {1, 1}};
  for (const Row& r : rows) {
    work_pool_set_threads(r.set);
    EXPECT_EQ(work_pool_threads(), r.size) << r.set;
    EXPECT_EQ(hits_of(100), std::vector<int>(100, 1)) << r.set;
  }
}

}  // namespace
