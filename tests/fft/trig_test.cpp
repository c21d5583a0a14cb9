// Library calls per transform: one cos per radix-8 pass, a cos and a sin per butterfly group
// from group 1 on, a cos and a sin for the real-data step.
#include <gtest/gtest.h>

#include <vector>

#include "fft/complex_fft.h"
#include "fft/real_fft.h"
#include "fft/trig.h"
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

// fft_cos_sin (one sincos call) stands for a cos and a sin call in every butterfly group. It
// must give the same bits as the two calls for every group angle a transform of up to 2^26
// doubles uses: θ = ((π/2)/n)·J for the groups 1 … 2^22 − 1 of the first pass of n = 2^26
// (a smaller n or a later pass uses a subset: the angle of a group does not depend on n).
TEST(TrigCalls, CosSinGivesTheBitsOfCosAndSinForEveryGroupAngle) {
  const int n = 1 << 26;
  const double unit = 1.5707963267948966 / n;
  int J = n / 4;
  long mismatches = 0;
  for (int g = 1; g < n / 16; ++g) {
    if (g > 1) J = reversed_increment(J, n / 4);
    double theta = unit * J;
    double c, s;
    fft_cos_sin(theta, c, s);
    mismatches += c != fft_cos(theta) || s != fft_sin(theta);
  }
  EXPECT_EQ(mismatches, 0);
}

}  // namespace
