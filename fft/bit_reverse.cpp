// Bit-reversed counter and the bit-reversal permutation of the complex values.
#include "fft/complex_fft.h"

#include <utility>

int reversed_increment(int x, int top) {
  int c = top;
  for (;;) {
    x ^= c;
    if (x >= c) return x;
    c /= 2;
  }
}

namespace {

// Bits of the row and column index of a tile (see bit_reverse_permute).
constexpr int kTileBits = 3;

void swap_complex(double* a, long t, long k) {
  std::swap(a[t], a[k]);
  std::swap(a[t + 1], a[k + 1]);
}

// The permutation with two bit-reversed counters: for every r = 1 … L/2 − 1 and q < r the
// values at complex indices rev(r) + q and r + rev(q) are exchanged (and, when log2(n/2) is
// odd, again with the middle bit set). h·L = n with L = h or L = 2h.
void permute_with_counters(int n, double* a) {
  int h = n / 2;
  int L = 2;
  while (h > L) {
    h /= 2;
    L *= 2;
  }
  int j = 0;
  for (int i = 2; i < L; i += 2) {
    j = reversed_increment(j, n / 2);
    int k = i;
    for (int t = j; t < j + i; t += 2) {
      swap_complex(a, t, k);
      if (h == L) swap_complex(a, t + L, k + L);
      k = reversed_increment(k, n / 2);
    }
  }
}

// The b-bit reversal of x.
int reverse_bits(int x, int b) {
  int r = 0;
  for (int i = 0; i < b; ++i) r |= ((x >> i) & 1) << (b - 1 - i);
  return r;
}

}  // namespace

// Each pair of mutually reversed complex indices is exchanged once; indices that are their own
// reversal stay. Large arrays go tile by tile for the caches: with b = log2(n/2) = 2t + m bits
// (t = kTileBits) an index is (hi, mid, lo) with t, m and t bits and its reversal is
// (rev lo, rev mid, rev hi). For each mid ≤ rev mid the 2^t × 2^t indices (hi, mid, lo) trade
// places with (rev lo, rev mid, rev hi): 2^t short rows of 2^t consecutive values on each
// side. When mid is its own reversal only the pairs with the smaller index first are swapped.
void bit_reverse_permute(int n, double* a) {
  int b = __builtin_ctz(static_cast<unsigned>(n)) - 1;
  int m = b - 2 * kTileBits;
  if (m < 1) {
    permute_with_counters(n, a);
    return;
  }
  constexpr int side = 1 << kTileBits;
  const long row = 1L << (b - kTileBits);  // complex distance between rows (hi or rev lo)
  for (int mid = 0; mid < (1 << m); ++mid) {
    int rmid = reverse_bits(mid, m);
    if (rmid < mid) continue;
    long base_i = static_cast<long>(mid) << kTileBits;
    long base_r = static_cast<long>(rmid) << kTileBits;
    int rhi = 0;  // rev hi, by a bit-reversed counter
    for (int hi = 0; hi < side; ++hi) {
      int rlo = 0;  // rev lo
      for (int lo = 0; lo < side; ++lo) {
        long i = hi * row + base_i + lo;
        long r = rlo * row + base_r + rhi;
        if (mid != rmid || i < r) swap_complex(a, 2 * i, 2 * r);
        rlo = reversed_increment(rlo, side / 2);
      }
      rhi = reversed_increment(rhi, side / 2);
    }
  }
}
