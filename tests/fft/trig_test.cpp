// Twiddle evaluations per transform: one cos per radix-8 pass, a cos and a sin per butterfly
// group from group 1 on, a cos and a sin for the real-data step; and the source's bits.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "fft/complex_fft.h"
#include "fft/library_cos_sin.h"
#include "fft/real_fft.h"
#include "fft/trig.h"
#include "oracles/fft_match_reference.h"
#include "oracles/fft_oracle.h"

namespace {

long calls_of(void (*run)(int, double*), int n) {
  std::vector<double> a = random_doubles(n, 5);
  long before = fft_trig_calls();
  run(n, a.data());
  return fft_trig_calls() - before;
}

TEST(TrigCalls, RealTransformMakesTheDesignedNumberOfCalls) {
  struct Case {
    int n;
    long calls;
  };
  const Case cases[] = {{2, 0},   {4, 0},   {8, 2},   {16, 3},   {32, 5},
                        {64, 9},  {128, 18}, {256, 36}, {512, 72}, {1024, 145}};
  for (const Case& c : cases) {
    EXPECT_EQ(calls_of([](int n, double* a) { real_fft(n, 1, a); }, c.n), c.calls) << c.n;
    EXPECT_EQ(calls_of([](int n, double* a) { real_fft(n, -1, a); }, c.n), c.calls) << c.n;
  }
}

TEST(TrigCalls, ComplexDriversMakeTheDesignedNumberOfCalls) {
  struct Case {
    int n;
    long calls;
  };
  // n = 8: radix-4 only; 16: one group (and the backward closing pass's cos); 32: groups 0
  // and 1; 64: groups 0 … 3.
  const Case cases[] = {{4, 0}, {8, 0}, {16, 1}, {32, 3}, {64, 7}, {128, 16}};
  for (const Case& c : cases) {
    EXPECT_EQ(calls_of(complex_fft_forward, c.n), c.calls) << c.n;
    EXPECT_EQ(calls_of(complex_fft_backward, c.n), c.calls) << c.n;
  }
}

// fft_cos_sin stands for a cos and a sin evaluation in every butterfly group, and the kernels
// take four groups per call of fft_cos_sin4 while the reference takes one at a time: every
// form must give the same bits for every group angle a transform of up to 2^26 doubles uses:
// θ = ((π/2)/n)·J for the groups 1 … 2^22 − 1 of the first pass of n = 2^26 (a smaller n or a
// later pass uses a subset: the angle of a group does not depend on n). The four lanes hold
// angles far apart, so a lane that depended on another would show.
TEST(TrigCalls, EveryFormGivesTheSameBitsForEveryGroupAngle) {
  const int n = 1 << 26, groups = n / 16;
  const double unit = 1.5707963267948966 / n;
  std::vector<double> theta(groups);
  int J = n / 4;
  for (int g = 1; g < groups; ++g) {
    if (g > 1) J = reversed_increment(J, n / 4);
    theta[g] = unit * J;
  }
  const int quarter = groups / 4;
  long mismatches = 0;
  for (int g = 1; g < quarter; ++g) {
    const double x[4] = {theta[g], theta[g + quarter], theta[g + 2 * quarter],
                         theta[g + 3 * quarter]};
    double c4[4], s4[4];
    fft_cos_sin4(x, c4, s4);
    for (int i = 0; i < 4; ++i) {
      double c, s;
      fft_cos_sin(x[i], c, s);
      mismatches += c != fft_cos(x[i]) || s != fft_sin(x[i]) || c != c4[i] || s != s4[i];
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// Each source is within 1 ULP (SLEEF's bound; the C library's is tighter) of cos and sin in
// long double, over the angles the transforms use (0 to π/2) and a few beyond; the library's
// gives the bits of the C library's own cos and sin (on Windows those of the C runtime DLL,
// not mingw-w64's x87 ones, which differ from them in about one value in thirty).
void expect_within_one_ulp() {
  for (int i = 0; i < 4096; ++i) {
    const double x = 1.5707963267948966 * i / 4096;
    double c, s;
    fft_cos_sin(x, c, s);
    const long double lx = x;
    EXPECT_LE(std::fabs(static_cast<long double>(c) - std::cos(lx)),
              std::nextafter(std::fabs(c), 2.0) - std::fabs(c))
        << x;
    if (s != 0.0) {
      EXPECT_LE(std::fabs(static_cast<long double>(s) - std::sin(lx)),
                std::nextafter(std::fabs(s), 2.0) - std::fabs(s))
          << x;
    }
  }
  const double angles[] = {0.0, 1e-300, 1e-9, 0.1, 0.7853981633974483, 1.0, 1.5707963267948966,
                           2.0, 3.0, 6.0};
  for (double x : angles) {
    double c, s;
    fft_cos_sin(x, c, s);
    EXPECT_NEAR(c, std::cos(x), 2 * DBL_EPSILON) << x;
    EXPECT_NEAR(s, std::sin(x), 2 * DBL_EPSILON) << x;
  }
}

TEST(TrigSource, EachSourceIsWithinOneUlpOfCosAndSin) {
  expect_within_one_ulp();
  LibraryTwiddles library;
  expect_within_one_ulp();
  for (double x : {0.1, 0.7853981633974483, 1.5}) {
    double c, s, lc, ls;
    fft_cos_sin(x, c, s);
    fft_detail::library_cos_sin(x, lc, ls);
    EXPECT_EQ(c, lc) << x;
    EXPECT_EQ(s, ls) << x;
  }
}

}  // namespace
