// The transform on the worker pool: the same bits and the same number of library calls for
// 1, 2, 3, 4, 8, 17, 31 and 64 threads, at lengths below the parallel threshold and well above it, with every
// kind of closing pass (log2 of the complex length ≡ 0, 1, 2 mod 3).
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "fft/real_fft.h"
#include "fft/trig.h"
#include "oracles/fft_oracle.h"
#include "support/watchdog.h"
#include "system/work_pool.h"

namespace {

// Library calls of one real transform of n doubles: two for the real-data step; per radix-8
// pass one for a single group, else a cos and a sin per group from group 1 on and one cos for
// the pass; the backward direction's closing radix-8 pass one cos.
long designed_calls(int n, int direction) {
  if (n < 8) return 0;
  long calls = 2;
  int l = 2;
  while (direction >= 0 ? 8 * l <= n : 8 * l < n) {
    const long groups = n / (8 * l);
    calls += groups == 1 ? 1 : 2 * groups - 1;
    l = l == 2 ? 16 : 8 * l;
  }
  if (direction < 0 && n == 8 * l) calls += 1;
  return calls;
}

struct Result {
  std::vector<double> spectrum, back;
  long forward_calls, backward_calls;
};

Result transform_with(int threads, const std::vector<double>& x) {
  work_pool_set_threads(threads);
  const int n = static_cast<int>(x.size());
  Result r{x, {}, 0, 0};
  long before = fft_trig_calls();
  real_fft(n, 1, r.spectrum.data());
  r.forward_calls = fft_trig_calls() - before;
  r.back = r.spectrum;
  before = fft_trig_calls();
  real_fft(n, -1, r.back.data());
  r.backward_calls = fft_trig_calls() - before;
  return r;
}

bool same_bits(const std::vector<double>& x, const std::vector<double>& y) {
  return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0;
}

TEST(TransformThreads, EveryThreadCountGivesTheSameBitsAndCalls) {
  const Watchdog watchdog(std::chrono::seconds(60));  // a split that waits for ever fails here
  for (int b : {4, 10, 14, 15, 16, 17, 18, 19, 20, 21, 22}) {
    const int n = 1 << b;
    SCOPED_TRACE(n);
    const std::vector<double> x = random_doubles(n, static_cast<uint64_t>(b) + 70);
    const Result one = transform_with(1, x);
    EXPECT_EQ(one.forward_calls, designed_calls(n, 1));
    EXPECT_EQ(one.backward_calls, designed_calls(n, -1));
    for (int threads : {2, 3, 4, 8, 17, 31, 64}) {
      SCOPED_TRACE(threads);
      const Result r = transform_with(threads, x);
      EXPECT_TRUE(same_bits(r.spectrum, one.spectrum)) << "forward";
      EXPECT_TRUE(same_bits(r.back, one.back)) << "backward";
      EXPECT_EQ(r.forward_calls, one.forward_calls);
      EXPECT_EQ(r.backward_calls, one.backward_calls);
    }
  }
  work_pool_set_threads(0);
}

}  // namespace
