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
constexpr int kTileBits = 4;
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

// reverse_bits(i, kTileBits) for i < kSide.
struct TileReversal {
  int of[kSide];
  constexpr TileReversal() : of() {
    for (int i = 0; i < kSide; ++i) of[i] = reverse_bits(i, kTileBits);
  }
};
constexpr TileReversal kRev;

// A tile: the kSide rows of kSide consecutive complex values from complex index base on,
// `row` complex values apart. It is copied whole into a small array first and written back
// from there, so that memory sees only whole rows, read and then written front to back.
using Tile = __m128d[kSide][kSide];

void read_tile(const double* a, long row, long base, Tile& t) {
  for (int hi = 0; hi < kSide; ++hi) {
    const double* from = a + 2 * (hi * row + base);
#pragma GCC unroll 16
    for (int lo = 0; lo < kSide; ++lo) t[hi][lo] = _mm_loadu_pd(from + 2 * lo);
  }
}

// Writes the tile at base with value (hi, lo) = t[rev lo][rev hi].
void write_reversed_tile(double* a, long row, long base, const Tile& t) {
  for (int hi = 0; hi < kSide; ++hi) {
    double* to = a + 2 * (hi * row + base);
    const int rhi = kRev.of[hi];
#pragma GCC unroll 16
    for (int lo = 0; lo < kSide; ++lo) _mm_storeu_pd(to + 2 * lo, t[kRev.of[lo]][rhi]);
  }
}

}  // namespace

// Each pair of mutually reversed complex indices is exchanged once; indices that are their own
// reversal stay. Large arrays go tile by tile for the caches: with b = log2(n/2) = 2t + m bits
// (t = kTileBits) an index is (hi, mid, lo) with t, m and t bits and its reversal is
// (rev lo, rev mid, rev hi). For each mid ≤ rev mid the 2^t × 2^t indices (hi, mid, lo) trade
// places with (rev lo, rev mid, rev hi): 2^t short rows of 2^t consecutive values on each
// side. Both tiles are read whole and then written, each from the other (a tile whose mid is
// its own reversal from itself). Tiles of different mid pairs touch different values, so
// ranges of mid are independent work items for the pool.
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
      if (mid > rmid) continue;
      alignas(64) Tile ti, tr;
      read_tile(a, row, base_i, ti);
      if (mid == rmid) {
        write_reversed_tile(a, row, base_i, ti);
        continue;
      }
      read_tile(a, row, base_r, tr);
      write_reversed_tile(a, row, base_i, tr);
      write_reversed_tile(a, row, base_r, ti);
    }
  };
  const int threads = fft_detail::transform_threads(n);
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
