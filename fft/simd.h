// Lane types for the butterflies: Scalar (one butterfly) and Sse2 (two butterflies side by
// side in 128-bit vectors). An Isa bundles the lane type V, the lane count W and how W complex
// values are moved between the interleaved array and split (real, imaginary) vectors:
//   load / store:               W consecutive complex values at p;
//   load_groups / store_groups: the value at p of W consecutive first-pass groups (16 doubles
//                               apart), lane i holding group i;
//   from_lanes:                 a vector from W doubles, lane i from t[i].
// Every lane operation is the IEEE operation of the scalar code, so results are bit-identical.
#pragma once

#include <emmintrin.h>

#include "fft/butterflies.h"

namespace fft_detail {
namespace {  // internal linkage: compiled once per instruction set (fft/kernels_impl.h)

struct Scalar {
  using V = double;
  static constexpr int W = 1;
  static Cx<V> load(const double* p) { return {p[0], p[1]}; }
  static void store(double* p, Cx<V> z) {
    p[0] = z.re;
    p[1] = z.im;
  }
  static Cx<V> load_groups(const double* p) { return load(p); }
  static void store_groups(double* p, Cx<V> z) { store(p, z); }
  static V from_lanes(const double* t) { return t[0]; }
};

struct Vec2 {
  __m128d v;
  Vec2() = default;
  explicit Vec2(__m128d x) : v(x) {}
  Vec2(double x) : v(_mm_set1_pd(x)) {}  // NOLINT: broadcast, as a scalar constant would be
};

inline Vec2 operator+(Vec2 x, Vec2 y) { return Vec2(_mm_add_pd(x.v, y.v)); }
inline Vec2 operator-(Vec2 x, Vec2 y) { return Vec2(_mm_sub_pd(x.v, y.v)); }
inline Vec2 operator*(Vec2 x, Vec2 y) { return Vec2(_mm_mul_pd(x.v, y.v)); }
inline Vec2 operator-(Vec2 x) { return Vec2(_mm_xor_pd(x.v, _mm_set1_pd(-0.0))); }

struct Sse2 {
  using V = Vec2;
  static constexpr int W = 2;
  static Cx<V> split(__m128d z0, __m128d z1) {
    return {Vec2(_mm_unpacklo_pd(z0, z1)), Vec2(_mm_unpackhi_pd(z0, z1))};
  }
  static Cx<V> load(const double* p) { return split(_mm_loadu_pd(p), _mm_loadu_pd(p + 2)); }
  static void store(double* p, Cx<V> z) {
    _mm_storeu_pd(p, _mm_unpacklo_pd(z.re.v, z.im.v));
    _mm_storeu_pd(p + 2, _mm_unpackhi_pd(z.re.v, z.im.v));
  }
  static Cx<V> load_groups(const double* p) { return split(_mm_loadu_pd(p), _mm_loadu_pd(p + 16)); }
  static void store_groups(double* p, Cx<V> z) {
    _mm_storeu_pd(p, _mm_unpacklo_pd(z.re.v, z.im.v));
    _mm_storeu_pd(p + 16, _mm_unpackhi_pd(z.re.v, z.im.v));
  }
  static V from_lanes(const double* t) { return Vec2(_mm_loadu_pd(t)); }
};

}  // namespace
}  // namespace fft_detail
