// The Avx2 lane type: four butterflies per 256-bit vector. Include only from code compiled
// for AVX2 (without FMA). Interface as the Isa structs of fft/simd.h.
#pragma once

#include <immintrin.h>

#include "fft/butterflies.h"

namespace fft_detail {
namespace {  // internal linkage: compiled once per instruction set (fft/kernels_impl.h)

struct Vec4 {
  __m256d v;
  Vec4() = default;
  explicit Vec4(__m256d x) : v(x) {}
  Vec4(double x) : v(_mm256_set1_pd(x)) {}  // NOLINT: broadcast, as a scalar constant would be
};

inline Vec4 operator+(Vec4 x, Vec4 y) { return Vec4(_mm256_add_pd(x.v, y.v)); }
inline Vec4 operator-(Vec4 x, Vec4 y) { return Vec4(_mm256_sub_pd(x.v, y.v)); }
inline Vec4 operator*(Vec4 x, Vec4 y) { return Vec4(_mm256_mul_pd(x.v, y.v)); }
inline Vec4 operator-(Vec4 x) { return Vec4(_mm256_xor_pd(x.v, _mm256_set1_pd(-0.0))); }

struct Avx2 {
  using V = Vec4;
  static constexpr int W = 4;
  // From (r0, i0, r1, i1) and (r2, i2, r3, i3): real parts (r0, r2, r1, r3) and imaginary
  // parts in the same lane order; store undoes it.
  static Cx<V> load(const double* p) {
    __m256d x = _mm256_loadu_pd(p), y = _mm256_loadu_pd(p + 4);
    return {Vec4(_mm256_unpacklo_pd(x, y)), Vec4(_mm256_unpackhi_pd(x, y))};
  }
  static void store(double* p, Cx<V> z) {
    _mm256_storeu_pd(p, _mm256_unpacklo_pd(z.re.v, z.im.v));
    _mm256_storeu_pd(p + 4, _mm256_unpackhi_pd(z.re.v, z.im.v));
  }
  // Groups 0 and 2 in x, 1 and 3 in y, so that the unpacked lanes run 0, 1, 2, 3.
  static Cx<V> load_groups(const double* p) {
    __m256d x = _mm256_loadu2_m128d(p + 32, p), y = _mm256_loadu2_m128d(p + 48, p + 16);
    return {Vec4(_mm256_unpacklo_pd(x, y)), Vec4(_mm256_unpackhi_pd(x, y))};
  }
  static void store_groups(double* p, Cx<V> z) {
    _mm256_storeu2_m128d(p + 32, p, _mm256_unpacklo_pd(z.re.v, z.im.v));
    _mm256_storeu2_m128d(p + 48, p + 16, _mm256_unpackhi_pd(z.re.v, z.im.v));
  }
  static V from_lanes(const double* t) { return Vec4(_mm256_loadu_pd(t)); }
};

}  // namespace
}  // namespace fft_detail
