// The real transform: small exact cases, the spectrum and the backward formula against direct
// DFTs, round trip and cyclic convolution, and the elements around the array left alone.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "fft/real_fft.h"
#include "oracles/fft_oracle.h"
#include "system/work_pool.h"

namespace {

int log2_of(int n) {
  int b = 0;
  while ((1 << b) < n) ++b;
  return b;
}

TEST(RealFft, SmallLengthsGiveTheirExactValues) {
  struct Case {
    int direction;
    std::vector<double> in, out;
  };
  const Case cases[] = {
      {1, {3, 5}, {8, -2}},
      {-1, {8, -2}, {3, 5}},
      {-1, {3, 0.5}, {3 - 1.25, 1.25}},  // (A − (A − B)·0.5, (A − B)·0.5)
      {1, {1, 2, 3, 4}, {10, -2, -2, -2}},
      {-1, {10, -2, -2, -2}, {2, 4, 6, 8}},
      {0, {1, 2, 3, 4}, {10, -2, -2, -2}},  // direction 0 is forward
  };
  for (const Case& c : cases) {
    std::vector<double> a = c.in;
    real_fft(static_cast<int>(a.size()), c.direction, a.data());
    EXPECT_EQ(a, c.out);
  }
}

// n = 8: the real-data step makes one step, on positions 2, 3 and 6, 7, with wr = sin²(π/8)
// and wi = sin(π/8)·cos(π/8); a[0], a[1] and complex value 2 (positions 4, 5) stay, except
// that the backward step conjugates the untreated values (negates a[1] and a[5]).
TEST(RealFft, RealDataStepOfLengthEightTreatsOnePair) {
  const double s = std::sin(3.141592653589793 / 8), c = std::cos(3.141592653589793 / 8);
  const double wr = s * s, wi = s * c;
  const std::vector<double> x = random_doubles(8, 88);
  double xr = x[2] - x[6], xi = x[3] + x[7];

  std::vector<double> post = x;
  real_fft_post(8, post.data());
  double yr = wr * xr - wi * xi, yi = wr * xi + wi * xr;
  EXPECT_EQ(post, (std::vector<double>{x[0], x[1], x[2] - yr, x[3] - yi, x[4], x[5], yr + x[6], x[7] - yi}));

  std::vector<double> pre = x;
  real_fft_pre(8, pre.data());
  yr = wr * xr + wi * xi, yi = wr * xi - wi * xr;
  EXPECT_EQ(pre, (std::vector<double>{x[0], -x[1], x[2] - yr, yi - x[3], x[4], -x[5], yr + x[6], yi - x[7]}));
}

TEST(RealFft, ConstantAndAlternatingInputsGiveASingleBin) {
  for (int n = 2; n <= (1 << 16); n *= 2) {
    SCOPED_TRACE(n);
    std::vector<double> ones(n, 1.0), alternating(n);
    for (int j = 0; j < n; ++j) alternating[j] = j % 2 ? -1.0 : 1.0;
    real_fft(n, 1, ones.data());
    real_fft(n, 1, alternating.data());
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(ones[i], i == 0 ? n : 0.0) << i;
      EXPECT_EQ(alternating[i], i == 1 ? n : 0.0) << i;
    }
  }
}

TEST(RealFft, DirectionZeroIsForward) {
  for (int n = 2; n <= 1024; n *= 2) {
    std::vector<double> a = random_doubles(n, n), b = a;
    real_fft(n, 0, a.data());
    real_fft(n, 1, b.data());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), n * sizeof(double)), 0) << n;
  }
}

// Forward spectrum and backward formula against direct DFTs in long double, n = 2 … 2^12.
// Observed: max error ≤ 0.82·ε·‖x‖₂·log2 n (forward) and 0.67·ε·‖x‖₂·log2 n (backward); the
// bound 2 leaves a margin of about 2.5.
TEST(RealFft, MatchesTheDirectTransforms) {
  for (int n = 2; n <= (1 << 12); n *= 2) {
    SCOPED_TRACE(n);
    std::vector<double> x = random_doubles(n, n + 7);
    long double norm = 0;
    for (double v : x) norm += static_cast<long double>(v) * v;
    long double scale = DBL_EPSILON * std::sqrt(norm) * std::max(1, log2_of(n));

    std::vector<double> f = x;
    real_fft(n, 1, f.data());
    EXPECT_LE(max_abs_diff(f, direct_real_spectrum(x)), 2 * scale);

    std::vector<double> b = x;
    real_fft(n, -1, b.data());
    EXPECT_LE(max_abs_diff(b, direct_real_backward(x)), 2 * scale);
  }
}

// The real-data step's twiddles come from a recurrence whose error grows with its n/4 steps:
// observed round-trip error ≤ 0.32·√n·ε (n = 2 … 2^22); bound 0.5·√n·ε + 2ε.
TEST(RealFft, ForwardThenBackwardGivesHalfLengthTimesTheInput) {
  for (int n = 2; n <= (1 << 20); n *= 2) {
    SCOPED_TRACE(n);
    std::vector<double> x = random_doubles(n, n + 8);
    std::vector<double> a = x;
    real_fft(n, 1, a.data());
    real_fft(n, -1, a.data());
    double worst = 0;
    for (int j = 0; j < n; ++j) worst = std::max(worst, std::fabs(a[j] / (n / 2) - x[j]));
    EXPECT_LE(worst, (0.5 * std::sqrt(n) + 2) * DBL_EPSILON) << "observed " << worst / DBL_EPSILON << " ε";
  }
}

// Words of base 10,000 as the multiplication uses them: the backward transform of the
// pointwise product of two spectra, divided by n/2 and rounded, is the exact cyclic convolution.
TEST(RealFft, PointwiseProductGivesTheCyclicConvolution) {
  std::mt19937_64 gen(2024);
  for (int n = 2; n <= (1 << 13); n *= 2) {
    SCOPED_TRACE(n);
    std::vector<int64_t> x(n), v(n);
    for (int j = 0; j < n; ++j) x[j] = gen() % 10000, v[j] = gen() % 10000;
    std::vector<double> a(x.begin(), x.end()), b(v.begin(), v.end());
    real_fft(n, 1, a.data());
    real_fft(n, 1, b.data());
    a[0] *= b[0];
    a[1] *= b[1];
    for (int k = 2; k < n; k += 2) {
      double re = a[k] * b[k] - a[k + 1] * b[k + 1];
      double im = a[k] * b[k + 1] + a[k + 1] * b[k];
      a[k] = re;
      a[k + 1] = im;
    }
    real_fft(n, -1, a.data());
    double worst = 0;
    for (int j = 0; j < n; ++j) {
      int64_t want = 0;
      for (int i = 0; i < n; ++i) want += x[i] * v[(j - i + n) % n];
      double got = a[j] * (2.0 / n);
      worst = std::max(worst, std::fabs(got - static_cast<double>(want)));
      ASSERT_EQ(static_cast<int64_t>(got + 0.5), want) << j;
    }
    EXPECT_LT(worst, 0.125);
  }
}

// The sweep of a product in natural order gives the bits of a whole forward transform, the
// pointwise step and a whole backward transform, on one thread and on the pool.
TEST(RealFft, ProductStepsMatchWholeTransformsAroundThePointwiseStep) {
  for (int n : {2, 8, 64, 1 << 12, 1 << 17}) {
    const std::vector<double> x = random_doubles(n, n + 9);
    std::vector<double> whole = x;
    const auto square = [](std::vector<double>& a) {
      return [&a](int first, int count) {
        for (int j = first; j < first + count; ++j) a[j] = a[j] * a[j];
      };
    };
    real_fft(n, 1, whole.data());
    square(whole)(0, n);
    real_fft(n, -1, whole.data());
    for (int threads : {1, 2}) {
      SCOPED_TRACE(testing::Message() << n << ", threads " << threads);
      work_pool_set_threads(threads);
      std::vector<double> swept = x;
      real_fft_head(n, swept.data());
      real_fft_product_steps(n, true, square(swept), swept.data());
      real_fft_tail(n, swept.data());
      EXPECT_EQ(std::memcmp(swept.data(), whole.data(), n * sizeof(double)), 0);
    }
  }
  work_pool_set_threads(0);
}

TEST(RealFft, TouchesOnlyTheFirstNElements) {
  for (int n = 2; n <= 4096; n *= 2) {
    for (int direction : {1, -1}) {
      std::vector<double> buf(n + 2, 7.25);
      std::vector<double> x = random_doubles(n, n);
      std::copy(x.begin(), x.end(), buf.begin() + 1);
      real_fft(n, direction, buf.data() + 1);
      EXPECT_EQ(buf[0], 7.25);
      EXPECT_EQ(buf[n + 1], 7.25);
    }
  }
}

}  // namespace
