// Internal: the pass kernels written once over an Isa (fft/simd.h). Included by one source
// file per instruction set, which instantiates make_kernels<Isa>().
//
// Within a group all butterflies share the twiddles, so W butterflies (W consecutive offsets j)
// run side by side; in the first pass each group has a single butterfly, so W consecutive
// groups run side by side, each lane with its own twiddles. Twiddles come from the same
// evaluations (fft/trig.h, four groups per call) and the same derivation as one group at a time.
#pragma once

#include "fft/butterflies.h"
#include "fft/kernels.h"
#include "fft/simd.h"
#include "fft/trig.h"

namespace fft_detail {
// Internal linkage: each instruction set's file compiles its own copy of everything here, so
// that no code built for AVX2 can be picked by the linker for the SSE2 kernels.
namespace {

// J of butterfly group g ≥ 1 of a pass on n doubles: g's binary digits reversed, bit 0 of g
// becoming n/4 (J = n/4, n/8, 3n/8, n/16, … for g = 1, 2, 3, 4, …), the value the counter
// reversed_increment(J, n/4) reaches at group g. The group angle is θ = ((π/2)/n)·J.
inline int group_counter(int n, int g) {
  unsigned x = static_cast<unsigned>(g);
  x = ((x >> 1) & 0x55555555u) | ((x & 0x55555555u) << 1);
  x = ((x >> 2) & 0x33333333u) | ((x & 0x33333333u) << 2);
  x = ((x >> 4) & 0x0F0F0F0Fu) | ((x & 0x0F0F0F0Fu) << 4);
  x = __builtin_bswap32(x);
  return static_cast<int>(x >> (33 - __builtin_ctz(static_cast<unsigned>(n))));
}

// cos θ and sin θ of group g ≥ 1 (θ = π/8 for group 1): two counted evaluations.
inline void group_cos_sin(int n, int g, double& c1, double& s1) {
  double unit = kHalfPi / n;
  double theta = unit * group_counter(n, g);
  fft_cos_sin(theta, c1, s1);
}

// cos θ and sin θ of groups g0 … g0 + count − 1 (g0 ≥ 1) into c1[0 …], s1[0 …]: four groups
// per call of the twiddle source, one at a time for the last count mod 4. The same bits as
// group_cos_sin for each group.
inline void groups_cos_sin(int n, int g0, int count, double* c1, double* s1) {
  const double unit = kHalfPi / n;
  int i = 0;
  for (; i + 4 <= count; i += 4) {
    double theta[4];
    for (int k = 0; k < 4; ++k) theta[k] = unit * group_counter(n, g0 + i + k);
    fft_cos_sin4(theta, c1 + i, s1 + i);
  }
  for (; i < count; ++i) group_cos_sin(n, g0 + i, c1[i], s1[i]);
}

// Runs op on the butterflies at offsets j = j0, j0 + 2, …, j1 − 2 of one group of span l
// starting at a: the Points values at a + j, a + j + l, …, a + j + (Points − 1)·l, W
// butterflies at a time (W consecutive j). j0 and j1 − j0 multiples of 2W.
template <class Isa, int Points, class Op>
inline void each_butterfly(double* a, int l, int j0, int j1, Op op) {
  for (int j = j0; j < j1; j += 2 * Isa::W) {
    Cx<typename Isa::V> z[Points];
    for (int k = 0; k < Points; ++k) z[k] = Isa::load(a + j + k * l);
    op(z);
    for (int k = 0; k < Points; ++k) Isa::store(a + j + k * l, z[k]);
  }
}

template <class Isa, bool Transposed>
void radix8_butterflies(int n, int l, double* a, int g, int j0, int j1, double c, double c1,
                        double s1) {
  using V = typename Isa::V;
  if constexpr (Isa::W > 1) {
    if (l < 2 * Isa::W) {
      return radix8_butterflies<Scalar, Transposed>(n, l, a, g, j0, j1, c, c1, s1);
    }
  }
  double* base = a + static_cast<long>(8 * l) * g;
  V vc(c);
  if constexpr (Transposed) {
    if (g == 0) {
      each_butterfly<Isa, 8>(base, l, j0, j1,
                             [vc](Cx<V>* z) { transposed_plain_butterfly(z, vc); });
    } else {
      Twiddles<V> w{V(c1), V(s1)};
      each_butterfly<Isa, 8>(base, l, j0, j1,
                             [&w, vc](Cx<V>* z) { transposed_twiddled_butterfly(z, vc, w); });
    }
  } else if (g == 0) {
    each_butterfly<Isa, 8>(base, l, j0, j1, [vc](Cx<V>* z) { plain_butterfly<false>(z, vc); });
  } else if (g == 1) {
    V C(c1), S(s1);
    each_butterfly<Isa, 8>(base, l, j0, j1, [=](Cx<V>* z) { group1_butterfly(z, vc, C, S); });
  } else {
    Twiddles<V> w{V(c1), V(s1)};
    each_butterfly<Isa, 8>(base, l, j0, j1,
                           [&w, vc](Cx<V>* z) { twiddled_butterfly(z, vc, w); });
  }
}

template <class Isa, bool Transposed>
void radix8_group(int n, int l, double* a, int g, double c) {
  double c1 = 1.0, s1 = 0.0;
  if (g > 0) group_cos_sin(n, g, c1, s1);
  radix8_butterflies<Isa, Transposed>(n, l, a, g, 0, l, c, c1, s1);
}

// Groups g0 … g0 + count − 1 of the pass of span l, their twiddles four groups per call.
template <class Isa, bool Transposed>
void radix8_groups(int n, int l, double* a, int g0, int count, double c) {
  constexpr int kBatch = 4;
  int g = g0;
  const int end = g0 + count;
  if (g == 0 && g < end) radix8_group<Isa, Transposed>(n, l, a, g++, c);
  for (; g < end; g += kBatch) {
    const int batch = end - g < kBatch ? end - g : kBatch;
    double c1[kBatch], s1[kBatch];
    groups_cos_sin(n, g, batch, c1, s1);
    for (int i = 0; i < batch; ++i) {
      radix8_butterflies<Isa, Transposed>(n, l, a, g + i, 0, l, c, c1[i], s1[i]);
    }
  }
}

template <class Isa, bool Transposed>
void first_pass_groups(int n, double* a, int g0, int count, double c) {
  using V = typename Isa::V;
  constexpr int W = Isa::W;
  constexpr int kBatch = 4;  // groups per call of the twiddle source
  static_assert(kBatch % W == 0);
  int g = g0, end = g0 + count;
  // Groups 0 and 1 have butterflies of their own: the first W groups run one at a time, as
  // does a tail of fewer than kBatch groups.
  for (; g < end && g < W; ++g) radix8_group<Scalar, Transposed>(n, 2, a, g, c);
  V vc(c);
  for (; g + kBatch <= end; g += kBatch) {
    double c1[kBatch], s1[kBatch];
    groups_cos_sin(n, g, kBatch, c1, s1);
    for (int i = 0; i < kBatch; i += W) {
      Twiddles<V> w{Isa::from_lanes(c1 + i), Isa::from_lanes(s1 + i)};
      double* p = a + 16L * (g + i);
      Cx<V> z[8];
      for (int k = 0; k < 8; ++k) z[k] = Isa::load_groups(p + 2 * k);
      if constexpr (Transposed) {
        transposed_twiddled_butterfly(z, vc, w);
      } else {
        twiddled_butterfly(z, vc, w);
      }
      for (int k = 0; k < 8; ++k) Isa::store_groups(p + 2 * k, z[k]);
    }
  }
  for (; g < end; ++g) radix8_group<Scalar, Transposed>(n, 2, a, g, c);
}

template <class Isa>
void radix8_close_conj(int l, double* a, int j0, int j1, double c) {
  using V = typename Isa::V;
  if constexpr (Isa::W > 1) {
    if (l < 2 * Isa::W) return radix8_close_conj<Scalar>(l, a, j0, j1, c);
  }
  V vc(c);
  each_butterfly<Isa, 8>(a, l, j0, j1, [vc](Cx<V>* z) { plain_butterfly<true>(z, vc); });
}

template <class Isa>
void radix4_close(int l, double* a, int j0, int j1, bool conj) {
  using V = typename Isa::V;
  if constexpr (Isa::W > 1) {
    if (l < 2 * Isa::W) return radix4_close<Scalar>(l, a, j0, j1, conj);
  }
  if (conj) {
    each_butterfly<Isa, 4>(a, l, j0, j1, [](Cx<V>* z) { radix4_butterfly<true>(z); });
  } else {
    each_butterfly<Isa, 4>(a, l, j0, j1, [](Cx<V>* z) { radix4_butterfly<false>(z); });
  }
}

template <class Isa>
void radix2_close(int l, double* a, int j0, int j1, bool conj) {
  using V = typename Isa::V;
  if constexpr (Isa::W > 1) {
    if (l < 2 * Isa::W) return radix2_close<Scalar>(l, a, j0, j1, conj);
  }
  if (conj) {
    each_butterfly<Isa, 2>(a, l, j0, j1, [](Cx<V>* z) { radix2_butterfly<true>(z); });
  } else {
    each_butterfly<Isa, 2>(a, l, j0, j1, [](Cx<V>* z) { radix2_butterfly<false>(z); });
  }
}

template <class Isa>
void radix4_open(int l, double* a, int j0, int j1) {
  using V = typename Isa::V;
  if constexpr (Isa::W > 1) {
    if (l < 2 * Isa::W) return radix4_open<Scalar>(l, a, j0, j1);
  }
  each_butterfly<Isa, 4>(a, l, j0, j1, [](Cx<V>* z) { transposed_radix4_butterfly(z); });
}

template <class Isa, bool Transposed>
constexpr PassKernels make_passes() {
  return {first_pass_groups<Isa, Transposed>, radix8_group<Isa, Transposed>,
          radix8_groups<Isa, Transposed>, radix8_butterflies<Isa, Transposed>};
}

template <class Isa>
constexpr FftKernels make_kernels() {
  return {make_passes<Isa, false>(), make_passes<Isa, true>(), groups_cos_sin,
          radix8_close_conj<Isa>,    radix4_close<Isa>,        radix2_close<Isa>,
          radix4_open<Isa>};
}

}  // namespace
}  // namespace fft_detail
