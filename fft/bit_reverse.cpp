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
void swap_complex(double* a, int t, int k) {
  std::swap(a[t], a[k]);
  std::swap(a[t + 1], a[k + 1]);
}
}  // namespace

// h·L = n with L = h or L = 2h. For every r = 1 … L/2 − 1 and q < r the values at complex
// indices rev(r) + q and r + rev(q) are exchanged (and, when log2(n/2) is odd, again with the
// middle bit set), so each pair of mutually reversed indices is exchanged once.
void bit_reverse_permute(int n, double* a) {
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
