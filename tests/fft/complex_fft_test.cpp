// Complex kernels: the bit-reversed counter and permutation, the radix-8 passes and the two
// drivers, checked bit for bit against each other and against a direct DFT.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <vector>

#include "fft/complex_fft.h"
#include "oracles/fft_oracle.h"

namespace {

// The b-bit reversal of x.
int reverse_bits(int x, int b) {
  // Builds the result one bit at a time, moving bit i of x to bit b−1−i: with b = 3, x = 1 gives 4
  // and x = 6 (110) gives 3 (011).
  int r = 0;
  for (int i = 0; i < b; ++i) r |= ((x >> i) & 1) << (b - 1 - i);
  return r;
}

// Gives the smallest b with 2^b ≥ n, which is the exact log for the powers of two passed here: n =
// 8 gives 3.
int log2_of(int n) {
  int b = 0;
  while ((1 << b) < n) ++b;
  return b;
}

// Compares bytes rather than values, so 0.0 and −0.0 differ. The size check comes first so that
// memcmp never reads past the shorter vector.
bool same_bits(const std::vector<double>& x, const std::vector<double>& y) {
  return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0;
}

TEST(ReversedIncrement, CountsInBitReversedOrder) {
  // With 8 as the top bit, the counter runs through 4-bit reversed order, adding at bit 8 and
  // carrying downward: 8 + 8 carries into 4. After 15 every bit carries out and it wraps to 0, so
  // each of the 16 values appears once.
  const int expected[] = {8, 4, 12, 2, 10, 6, 14, 1, 9, 5, 13, 3, 11, 7, 15, 0};
  int x = 0;
  for (int want : expected) {
    x = reversed_increment(x, 8);
    EXPECT_EQ(x, want);
  }
}

TEST(BitReversePermute, MovesEachValueToItsReversedIndexWithTheListedSwaps) {
  struct Case {
    int n, swaps;
  };
  const Case cases[] = {{4, 0}, {8, 1}, {16, 2}, {32, 6}, {64, 12}, {128, 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    int N = c.n / 2;
    std::vector<double> a(c.n);
    // Complex value m is stored as (m, −m−1), so real and imaginary parts differ and value 0 is
    // still recognisable.
    for (int m = 0; m < N; ++m) a[2 * m] = m, a[2 * m + 1] = -m - 1;
    bit_reverse_permute(c.n, a.data());
    int moved = 0;
    for (int m = 0; m < N; ++m) {
      int from = reverse_bits(m, log2_of(N));
      EXPECT_EQ(a[2 * m], from);
      EXPECT_EQ(a[2 * m + 1], -from - 1);
      moved += from != m;
    }
    // Each swap moves two values. For n = 16 (N = 8), indices 0, 2, 5 and 7 are their own
    // reversals, so 4 move and there are 2 swaps.
    EXPECT_EQ(moved / 2, c.swaps);
  }
}

TEST(BitReversePermute, TwiceRestoresTheArray) {
  for (int n = 4; n <= (1 << 20); n *= 2) {
    SCOPED_TRACE(n);
    std::vector<double> a = random_doubles(n, n);
    std::vector<double> b = a;
    bit_reverse_permute(n, b.data());
    // For n = 4 the 1-bit reversal is the identity, so only from n = 8 must the array change.
    if (n >= 8) {
      EXPECT_FALSE(same_bits(a, b));
    }
    bit_reverse_permute(n, b.data());
    EXPECT_TRUE(same_bits(a, b));
  }
}

TEST(Radix8FirstPass, EqualsTheGeneralPassOfSpanTwo) {
  // Starts at 16 because a pass of span 2 needs 8·2 ≤ n.
  for (int n = 16; n <= (1 << 20); n *= 2) {
    SCOPED_TRACE(n);
    std::vector<double> a = random_doubles(n, n + 1);
    std::vector<double> b = a;
    radix8_first_pass(n, a.data());
    radix8_pass(n, 2, b.data());
    EXPECT_TRUE(same_bits(a, b));
  }
}

TEST(ComplexFft, BackwardIsForwardWithImaginaryPartsNegated) {
  for (int n = 4; n <= (1 << 20); n *= 2) {
    SCOPED_TRACE(n);
    std::vector<double> a = random_doubles(n, n + 2);
    std::vector<double> b = a;
    complex_fft_forward(n, a.data());
    complex_fft_backward(n, b.data());
    // Odd positions hold the imaginary parts.
    for (int i = 1; i < n; i += 2) a[i] = -a[i];
    EXPECT_TRUE(same_bits(a, b));
  }
}

// Forward and backward drivers after the permutation against the direct DFT, N = 2 … 2^12.
// Observed: max error ≤ 0.63·ε·‖z‖₂·log2 N; the bound 2 leaves a margin of about 3.
TEST(ComplexFft, MatchesTheDirectDft) {
  for (int n = 4; n <= (1 << 13); n *= 2) {
    SCOPED_TRACE(n);
    std::vector<double> z = random_doubles(n, n + 3);
    std::vector<long double> want = direct_complex_dft(z);
    long double norm = 0;
    for (double v : z) norm += static_cast<long double>(v) * v;
    // log2_of(n/2) is log2 N; at n = 4 it is 1, so scale is never zero for non-zero input.
    long double scale = DBL_EPSILON * std::sqrt(norm) * log2_of(n / 2);
    std::vector<double> f = z;
    bit_reverse_permute(n, f.data());
    complex_fft_forward(n, f.data());
    EXPECT_LE(max_abs_diff(f, want), 2 * scale);
    std::vector<double> b = z;
    bit_reverse_permute(n, b.data());
    complex_fft_backward(n, b.data());
    // The backward reference is the conjugate of the forward DFT, obtained by negating the odd
    // positions in place.
    for (int i = 1; i < n; i += 2) want[i] = -want[i];
    EXPECT_LE(max_abs_diff(b, want), 2 * scale);
  }
}

// The transposed passes against the direct DFT read in bit-reversed order, with the bound of the
// forward driver; and complex_fft_backward on their output, conjugated, restores N times the
// input.
TEST(ComplexFftToReversed, MatchesTheDirectDftInBitReversedOrder) {
  for (int n = 4; n <= (1 << 13); n *= 2) {
    SCOPED_TRACE(n);
    const int N = n / 2;
    std::vector<double> z = random_doubles(n, n + 3);
    std::vector<long double> want = direct_complex_dft(z);
    long double norm = 0;
    for (double v : z) norm += static_cast<long double>(v) * v;
    long double scale = DBL_EPSILON * std::sqrt(norm) * log2_of(N);
    std::vector<double> f = z;
    // Takes its input in natural order with no permutation and leaves the spectrum bit-reversed,
    // hence the reordered reference built below.
    complex_fft_forward_to_reversed(n, f.data());
    std::vector<long double> reversed(n);
    for (int p = 0; p < N; ++p) {
      const int k = reverse_bits(p, log2_of(N));
      reversed[2 * p] = want[2 * k];
      reversed[2 * p + 1] = want[2 * k + 1];
    }
    EXPECT_LE(max_abs_diff(f, reversed), 2 * scale);
    for (int i = 1; i < n; i += 2) f[i] = -f[i];
    complex_fft_backward(n, f.data());
    std::vector<long double> back(n);
    for (int i = 0; i < n; ++i) back[i] = static_cast<long double>(N) * z[i];
    // The bound is scaled by N because the values being compared are N times the input.
    EXPECT_LE(max_abs_diff(f, back), 4 * N * scale);
  }
}

TEST(ComplexFft, UnitValuesGiveOnesAndRootsOfUnity) {
  for (int n : {4, 8, 16, 32, 64, 128, 1024}) {
    SCOPED_TRACE(n);
    int N = n / 2;
    std::vector<double> a(n, 0.0);
    // A unit impulse transforms to all ones; these are checked with exact equality.
    a[0] = 1;  // unit at index 0: its own reversal
    complex_fft_forward(n, a.data());
    for (int k = 0; k < N; ++k) {
      EXPECT_EQ(a[2 * k], 1.0);
      EXPECT_EQ(a[2 * k + 1], 0.0);
    }
    for (int backward = 0; backward < 2; ++backward) {
      std::vector<double> b(n, 0.0);
      b[2] = 1;  // unit at index 1
      bit_reverse_permute(n, b.data());
      // Only the sign of the sine differs between the directions, as sign records.
      backward ? complex_fft_backward(n, b.data()) : complex_fft_forward(n, b.data());
      double sign = backward ? -1 : 1;
      for (int k = 0; k < N; ++k) {
        long double angle = 6.283185307179586476925286766559005768L * k / N;
        EXPECT_NEAR(b[2 * k], std::cos(angle), 4 * DBL_EPSILON);
        EXPECT_NEAR(b[2 * k + 1], sign * std::sin(angle), 4 * DBL_EPSILON);
      }
    }
  }
}

}  // namespace
