// Bit-reversed counter and the bit-reversal permutation of the complex values.
#include "fft/complex_fft.h"

#include <emmintrin.h>

#include "fft/transform_items.h"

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
constexpr int kSide = 1 << kTileBits;

void swap_complex(double* a, long t, long k) {
  __m128d x = _mm_loadu_pd(a + t), y = _mm_loadu_pd(a + k);
  _mm_storeu_pd(a + t, y);
  _mm_storeu_pd(a + k, x);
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

// The b-bit reversal of x, b ≤ 31.
constexpr int reverse_bits(int x, int b) {
  unsigned v = static_cast<unsigned>(x);
  v = ((v >> 1) & 0x55555555u) | ((v & 0x55555555u) << 1);
  v = ((v >> 2) & 0x33333333u) | ((v & 0x33333333u) << 2);
  v = ((v >> 4) & 0x0F0F0F0Fu) | ((v & 0x0F0F0F0Fu) << 4);
  v = ((v >> 8) & 0x00FF00FFu) | ((v & 0x00FF00FFu) << 8);
  v = (v >> 16) | (v << 16);
  return static_cast<int>(v >> (32 - b));
}

// One tile pair: complex index (hi, mid, lo) with (rev lo, rmid, rev hi), all swapped when
// mid < rmid; when mid = rmid, the pairs with the smaller index first. `row` is the complex
// distance between consecutive hi (and rev lo) values.
template <bool Palindrome>
void swap_tile_pair(double* a, long row, long base_i, long base_r) {
  for (int hi = 0; hi < kSide; ++hi) {
    const long rhi = reverse_bits(hi, kTileBits);
#pragma GCC unroll 8
    for (int lo = 0; lo < kSide; ++lo) {
      long i = hi * row + base_i + lo;
      long r = reverse_bits(lo, kTileBits) * row + base_r + rhi;
      if (!Palindrome || i < r) swap_complex(a, 2 * i, 2 * r);
    }
  }
}

}  // namespace

// Each pair of mutually reversed complex indices is exchanged once; indices that are their own
// reversal stay. Large arrays go tile by tile for the caches: with b = log2(n/2) = 2t + m bits
// (t = kTileBits) an index is (hi, mid, lo) with t, m and t bits and its reversal is
// (rev lo, rev mid, rev hi). For each mid ≤ rev mid the 2^t × 2^t indices (hi, mid, lo) trade
// places with (rev lo, rev mid, rev hi): 2^t short rows of 2^t consecutive values on each
// side. When mid is its own reversal only the pairs with the smaller index first are swapped.
// Tile pairs of different mid touch different values, so ranges of mid are independent work
// items for the pool.
void bit_reverse_permute(int n, double* a) {
  int b = __builtin_ctz(static_cast<unsigned>(n)) - 1;
  int m = b - 2 * kTileBits;
  if (m < 1) {
    permute_with_counters(n, a);
    return;
  }
  const long row = 1L << (b - kTileBits);
  auto tiles = [=](int mid0, int mid1) {
    for (int mid = mid0; mid < mid1; ++mid) {
      int rmid = reverse_bits(mid, m);
      long base_i = static_cast<long>(mid) << kTileBits;
      long base_r = static_cast<long>(rmid) << kTileBits;
      if (mid < rmid) {
        swap_tile_pair<false>(a, row, base_i, base_r);
      } else if (mid == rmid) {
        swap_tile_pair<true>(a, row, base_i, base_r);
      }
    }
  };
  const int threads = fft_detail::permute_threads(n);
  if (threads == 1) {
    tiles(0, 1 << m);
    return;
  }
  // The range of mid with top bits i does the tile pairs with mid < rev mid, about a share
  // 1 − i/ranges of its tiles: item i takes ranges i and ranges − 1 − i, so that the items
  // carry about equal work.
  int ranges = 2;
  while (ranges < 2 * fft_detail::kItemsPerThread * threads && ranges < (1 << m)) ranges *= 2;
  const int span = (1 << m) / ranges;
  parallel_for(ranges / 2, [&](int i) {
    tiles(i * span, (i + 1) * span);
    tiles((ranges - 1 - i) * span, (ranges - i) * span);
  });
}
