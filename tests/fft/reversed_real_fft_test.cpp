// The real transform with its spectrum in bit-reversed order: against the direct transforms,
// its round trip, products of words through its product steps, and the same bits on every
// thread count.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "fft/reversed_real_fft.h"
#include "oracles/fft_oracle.h"
#include "support/watchdog.h"
#include "system/work_pool.h"

namespace {

int log2_of(int n) { return __builtin_ctz(static_cast<unsigned>(n)); }

int reverse_bits(int x, int b) {
  int r = 0;
  for (int i = 0; i < b; ++i) r |= ((x >> i) & 1) << (b - 1 - i);
  return r;
}

// A spectrum in real_fft's layout moved into bit-reversed order (positions 1 … n/2 − 1).
std::vector<long double> reversed(const std::vector<long double>& natural) {
  const int n = static_cast<int>(natural.size()), N = n / 2;
  std::vector<long double> r = natural;
  for (int p = 1; p < N; ++p) {
    const int k = reverse_bits(p, log2_of(N));
    r[2 * p] = natural[2 * k];
    r[2 * p + 1] = natural[2 * k + 1];
  }
  return r;
}

// With the bound of real_fft's own test (RealFft.MatchesTheDirectTransforms).
TEST(ReversedRealFft, MatchesTheDirectTransformsInBitReversedOrder) {
  for (int n = 2; n <= (1 << 12); n *= 2) {
    SCOPED_TRACE(n);
    std::vector<double> x = random_doubles(n, n + 7);
    long double norm = 0;
    for (double v : x) norm += static_cast<long double>(v) * v;
    const long double scale = DBL_EPSILON * std::sqrt(norm) * std::max(1, log2_of(n));
    std::vector<double> f = x;
    reversed_real_fft(n, 1, f.data());
    EXPECT_LE(max_abs_diff(f, reversed(direct_real_spectrum(x))), 2 * scale);
    // The backward direction reads its spectrum in bit-reversed order.
    std::vector<double> s = x, b(n);
    for (int p = 0; p < n / 2; ++p) {
      const int k = p == 0 ? 0 : reverse_bits(p, log2_of(n / 2));
      b[2 * p] = s[2 * k];
      b[2 * p + 1] = s[2 * k + 1];
    }
    reversed_real_fft(n, -1, b.data());
    EXPECT_LE(max_abs_diff(b, direct_real_backward(x)), 2 * scale);
  }
}

// Each twiddle comes from its own evaluation and one rotation, so the round trip's error grows
// like that of the passes; bound ε·log2 n.
TEST(ReversedRealFft, ForwardThenBackwardGivesHalfLengthTimesTheInput) {
  for (int n = 2; n <= (1 << 20); n *= 2) {
    SCOPED_TRACE(n);
    std::vector<double> x = random_doubles(n, n + 8);
    std::vector<double> a = x;
    reversed_real_fft(n, 1, a.data());
    reversed_real_fft(n, -1, a.data());
    double worst = 0;
    for (int j = 0; j < n; ++j) worst = std::max(worst, std::fabs(a[j] / (n / 2) - x[j]));
    EXPECT_LE(worst, std::max(2, log2_of(n)) * DBL_EPSILON)
        << "observed " << worst / DBL_EPSILON << " ε";
  }
}

// Words of base 10,000: squares through the product steps, after the head (post) and after a
// whole forward transform, give the exact cyclic convolution; op sees every element once.
TEST(ReversedRealFft, ProductStepsGiveTheCyclicConvolution) {
  std::mt19937_64 gen(2025);
  for (int n = 2; n <= (1 << 11); n *= 2) {
    for (bool post : {true, false}) {
      SCOPED_TRACE(testing::Message() << n << (post ? " post" : " whole"));
      std::vector<int64_t> x(n);
      for (int j = 0; j < n; ++j) x[j] = gen() % 10000;
      std::vector<double> a(x.begin(), x.end());
      std::vector<int> seen(n, 0);
      if (post) {
        reversed_real_fft_head(n, a.data());
      } else {
        reversed_real_fft(n, 1, a.data());
      }
      reversed_product_steps(
          n, post,
          [&](int first, int count) {
            for (int j = first; j < first + count; ++j) ++seen[j];
            if (first == 0) {
              a[0] *= a[0];
              a[1] *= a[1];
              first = 2, count -= 2;
            }
            for (int j = first; j < first + count; j += 2) {
              const double re = a[j] * a[j] - a[j + 1] * a[j + 1];
              a[j + 1] = 2.0 * a[j] * a[j + 1];
              a[j] = re;
            }
          },
          a.data());
      reversed_real_fft_tail(n, a.data());
      EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), n);
      double worst = 0;
      for (int j = 0; j < n; ++j) {
        int64_t want = 0;
        for (int i = 0; i < n; ++i) want += x[i] * x[(j - i + n) % n];
        const double got = a[j] * (2.0 / n);
        worst = std::max(worst, std::fabs(got - static_cast<double>(want)));
        ASSERT_EQ(std::llround(got), want) << j;
      }
      EXPECT_LT(worst, 0.125);
    }
  }
}

// The same bits whatever the number of threads, below the pool's threshold and above it, with
// every kind of opening pass; op called for each element once from the threads.
TEST(ReversedRealFft, EveryThreadCountGivesTheSameBits) {
  const Watchdog watchdog(std::chrono::seconds(60));
  for (int b : {10, 16, 17, 18, 20}) {
    const int n = 1 << b;
    SCOPED_TRACE(n);
    const std::vector<double> x = random_doubles(n, b);
    std::vector<double> first_spectrum, first_square;
    for (int threads : {1, 2, 3, 8}) {
      SCOPED_TRACE(threads);
      work_pool_set_threads(threads);
      std::vector<double> f = x;
      reversed_real_fft(n, 1, f.data());
      std::vector<double> s = x;
      std::vector<std::atomic<int>> seen(n);
      reversed_real_fft_head(n, s.data());
      reversed_product_steps(
          n, true,
          [&](int first, int count) {
            for (int j = first; j < first + count; ++j) seen[j].fetch_add(1);
            for (int j = first; j < first + count; ++j) s[j] = s[j] * 0.5;
          },
          s.data());
      reversed_real_fft_tail(n, s.data());
      for (int j = 0; j < n; ++j) ASSERT_EQ(seen[j].load(), 1) << j;
      if (threads == 1) {
        first_spectrum = f;
        first_square = s;
        continue;
      }
      EXPECT_EQ(std::memcmp(f.data(), first_spectrum.data(), n * sizeof(double)), 0);
      EXPECT_EQ(std::memcmp(s.data(), first_square.data(), n * sizeof(double)), 0);
    }
  }
  work_pool_set_threads(0);
}

}  // namespace
