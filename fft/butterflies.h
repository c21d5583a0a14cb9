// The butterflies of the complex transform, written once for any lane type V: double for one
// butterfly at a time, or a SIMD vector holding the same value of several butterflies (real
// parts in one vector, imaginary parts in another), so that every lane performs exactly the
// scalar operations below, in the same order, and gives the same bits.
//
// V needs +, −, ×, unary − and construction from a double (broadcast). Every expression is
// evaluated as written: operand order, the factor 2 applied to the first factor, constants as
// the given doubles. No fused multiply-add (the build has -ffp-contract=off).
#pragma once

namespace fft_detail {
namespace {  // internal linkage: compiled once per instruction set (fft/kernels_impl.h)

template <class V>
struct Cx {
  V re, im;
};

template <class V>
inline Cx<V> operator+(Cx<V> x, Cx<V> y) {
  return {x.re + y.re, x.im + y.im};
}

template <class V>
inline Cx<V> operator-(Cx<V> x, Cx<V> y) {
  return {x.re - y.re, x.im - y.im};
}

// Imaginary part of an output, x + y or x − y; with Conj the conjugate's, formed as −x − y
// and −x + y, which round exactly like the negation of x + y and x − y.
template <bool Conj, class V>
inline V im_sum(V x, V y) {
  if constexpr (Conj) return -x - y;
  else return x + y;
}

template <bool Conj, class V>
inline V im_diff(V x, V y) {
  if constexpr (Conj) return -x + y;
  else return x - y;
}

// Steps 1 to 3 shared by the radix-8 butterflies on a block z_0 … z_7 in bit-reversed order.
template <class V>
struct Radix8Stage {
  Cx<V> e0, e2, f0, f2, u1, u3, y1, y3, d45, d67;

  explicit Radix8Stage(const Cx<V>* z) {
    Cx<V> s01 = z[0] + z[1], d01 = z[0] - z[1], s23 = z[2] + z[3], d23 = z[2] - z[3];
    Cx<V> s45 = z[4] + z[5], s67 = z[6] + z[7];
    d45 = z[4] - z[5];
    d67 = z[6] - z[7];
    e0 = s01 + s23;
    e2 = s01 - s23;
    f0 = s45 + s67;
    f2 = s45 - s67;
    u1 = {d01.re - d23.im, d01.im + d23.re};  // d01 + i·d23
    u3 = {d01.re + d23.im, d01.im - d23.re};  // d01 − i·d23
    y1 = {d45.re - d67.im, d45.im + d67.re};  // d45 + i·d67
    y3 = {d45.re + d67.im, d45.im - d67.re};  // d45 − i·d67
  }
};

// The 8-point transform with sign + of a block in bit-reversed order, in place on z:
// o_k = Σ_m z_m·e^{+2πi·k·ρ(m)/8}, ρ = (0, 4, 2, 6, 1, 5, 3, 7); c = cos(π/4). With Conj every
// output's imaginary part is stored negated.
template <bool Conj, class V>
inline void plain_butterfly(Cx<V>* z, V c) {
  Radix8Stage<V> s(z);
  Cx<V> p = {(s.y1.re - s.y1.im) * c, (s.y1.re + s.y1.im) * c};  // y1·e^{iπ/4}
  Cx<V> q = {(s.y3.re + s.y3.im) * c, (s.y3.re - s.y3.im) * c};  // y3·e^{3iπ/4} = (−q.re, q.im)
  z[0] = {s.e0.re + s.f0.re, im_sum<Conj>(s.e0.im, s.f0.im)};
  z[4] = {s.e0.re - s.f0.re, im_diff<Conj>(s.e0.im, s.f0.im)};
  z[2] = {s.e2.re - s.f2.im, im_sum<Conj>(s.e2.im, s.f2.re)};
  z[6] = {s.e2.re + s.f2.im, im_diff<Conj>(s.e2.im, s.f2.re)};
  z[1] = {s.u1.re + p.re, im_sum<Conj>(s.u1.im, p.im)};
  z[5] = {s.u1.re - p.re, im_diff<Conj>(s.u1.im, p.im)};
  z[3] = {s.u3.re - q.re, im_sum<Conj>(s.u3.im, q.im)};
  z[7] = {s.u3.re + q.re, im_diff<Conj>(s.u3.im, q.im)};
}

// The twiddled butterfly of group 1, w = e^{iπ/8}, C = cos(π/8), S = sin(π/8), c = cos(π/4):
// the powers of w are folded in through cos(3π/8) = sin(π/8), cos(π/4)·(1 + i) and products
// with i, so the group needs no derived powers.
template <class V>
inline void group1_butterfly(Cx<V>* z, V c, V C, V S) {
  Radix8Stage<V> s(z);
  z[0] = s.e0 + s.f0;
  z[4] = {s.f0.im - s.e0.im, s.e0.re - s.f0.re};  // i·(e0 − f0)
  Cx<V> g2 = {s.e2.re - s.f2.im, s.e2.im + s.f2.re};
  z[2] = {(g2.re - g2.im) * c, (g2.im + g2.re) * c};
  V hr = s.e2.re + s.f2.im;
  V hn = s.f2.re - s.e2.im;
  z[6] = {(hn - hr) * c, (hr + hn) * c};
  Cx<V> T1 = {C * s.u1.re - S * s.u1.im, C * s.u1.im + S * s.u1.re};
  Cx<V> T2 = {S * s.y1.re - C * s.y1.im, S * s.y1.im + C * s.y1.re};
  z[1] = T1 + T2;
  z[5] = {T2.im - T1.im, T1.re - T2.re};
  V yn = s.d67.re - s.d45.im;  // −Im(y3), formed directly
  Cx<V> A = {S * s.u3.re - C * s.u3.im, S * s.u3.im + C * s.u3.re};
  V Br = C * s.y3.re + S * yn;
  V Bi = C * yn - S * s.y3.re;
  z[3] = {A.re - Br, A.im + Bi};
  z[7] = {Bi - A.im, A.re + Br};
}

// w^1 … w^7 (index 0 unused) of a group from c1 = cos θ, s1 = sin θ, by
// cos 2x = 1 − 2 sin²x, sin 2x = 2 sin x cos x, cos(a + b) = cos(a − b) − 2 sin a sin b and
// sin(a + b) = 2 sin a cos b − sin(a − b).
template <class V>
struct Twiddles {
  V c[8], s[8];

  Twiddles(V c1, V s1) {
    const V one(1.0), two(2.0);
    c[1] = c1;
    s[1] = s1;
    c[2] = one - (two * s1) * s1;
    s[2] = (two * s1) * c1;
    c[3] = c1 - (two * s[2]) * s1;
    s[3] = (two * s[2]) * c1 - s1;
    c[4] = one - (two * s[2]) * s[2];
    s[4] = (two * s[2]) * c[2];
    c[5] = c[3] - (two * s[4]) * s1;
    s[5] = (two * s[4]) * c1 - s[3];
    c[6] = c[2] - (two * s[4]) * s[2];
    s[6] = (two * s[4]) * c[2] - s[2];
    c[7] = c1 - (two * s[4]) * s[3];
    s[7] = (two * s[4]) * c[3] - s1;
  }
};

// The plain butterfly, then output k (k = 1 … 7) multiplied by w^k = (c_k, s_k).
template <class V>
inline void twiddled_butterfly(Cx<V>* z, V c, const Twiddles<V>& w) {
  plain_butterfly<false>(z, c);
  for (int k = 1; k < 8; ++k) {
    Cx<V> o = z[k];
    z[k] = {w.c[k] * o.re - w.s[k] * o.im, w.c[k] * o.im + w.s[k] * o.re};
  }
}

// Closing radix-4 butterfly (one group, no twiddles) on z_0 … z_3.
template <bool Conj, class V>
inline void radix4_butterfly(Cx<V>* z) {
  Cx<V> x0 = z[0] + z[1], x1 = z[0] - z[1], x2 = z[2] + z[3], x3 = z[2] - z[3];
  z[0] = {x0.re + x2.re, im_sum<Conj>(x0.im, x2.im)};
  z[2] = {x0.re - x2.re, im_diff<Conj>(x0.im, x2.im)};
  z[1] = {x1.re - x3.im, im_sum<Conj>(x1.im, x3.re)};
  z[3] = {x1.re + x3.im, im_diff<Conj>(x1.im, x3.re)};
}

// Closing radix-2 butterfly on z_0, z_1: (z_1 + z_0, z_0 − z_1).
template <bool Conj, class V>
inline void radix2_butterfly(Cx<V>* z) {
  Cx<V> z0 = z[0], z1 = z[1];
  z[0] = {z1.re + z0.re, im_sum<Conj>(z1.im, z0.im)};
  z[1] = {z0.re - z1.re, im_diff<Conj>(z0.im, z1.im)};
}

// The transposes of the butterflies above, for the forward passes in transposed order (natural
// order in, bit-reversed order out). The 8-point transform with sign + of a block in natural
// order, in place on z, its outputs left in bit-reversed order: z_p becomes
// o_{ρ(p)} = Σ_m z_m·e^{+2πi·ρ(p)·m/8}, ρ = (0, 4, 2, 6, 1, 5, 3, 7); c = cos(π/4). It is the
// transpose of plain_butterfly<false>: the span-4 stage, then two 4-point transforms, the
// even half finished before the odd half starts so that fewer values are live at once.
template <class V>
inline void transposed_plain_butterfly(Cx<V>* z, V c) {
  Cx<V> a0 = z[0] + z[4], b0 = z[0] - z[4];
  Cx<V> a2 = z[2] + z[6], d2 = z[2] - z[6];
  Cx<V> s02 = a0 + a2, d02 = a0 - a2;
  Cx<V> t02 = {b0.re - d2.im, b0.im + d2.re};  // b0 + d2·i
  Cx<V> u02 = {b0.re + d2.im, b0.im - d2.re};  // b0 − d2·i
  Cx<V> a1 = z[1] + z[5], d1 = z[1] - z[5];
  Cx<V> a3 = z[3] + z[7], d3 = z[3] - z[7];
  Cx<V> s13 = a1 + a3, d13 = a1 - a3;
  Cx<V> b1 = {(d1.re - d1.im) * c, (d1.re + d1.im) * c};     // d1·e^{iπ/4}
  Cx<V> b3 = {-((d3.re + d3.im) * c), (d3.re - d3.im) * c};  // d3·e^{3iπ/4}
  Cx<V> t13 = b1 + b3, u13 = b1 - b3;
  z[0] = s02 + s13;
  z[1] = s02 - s13;
  z[2] = {d02.re - d13.im, d02.im + d13.re};  // d02 + i·d13
  z[3] = {d02.re + d13.im, d02.im - d13.re};  // d02 − i·d13
  z[4] = t02 + t13;
  z[5] = t02 - t13;
  z[6] = {u02.re - u13.im, u02.im + u13.re};
  z[7] = {u02.re + u13.im, u02.im - u13.re};
}

// The transpose of twiddled_butterfly: input k (k = 1 … 7) multiplied by w^k = (c_k, s_k), then
// transposed_plain_butterfly.
template <class V>
inline void transposed_twiddled_butterfly(Cx<V>* z, V c, const Twiddles<V>& w) {
  for (int k = 1; k < 8; ++k) {
    Cx<V> o = z[k];
    z[k] = {w.c[k] * o.re - w.s[k] * o.im, w.c[k] * o.im + w.s[k] * o.re};
  }
  transposed_plain_butterfly(z, c);
}

// The transpose of radix4_butterfly<false>: the 4-point transform of z_0 … z_3 in natural
// order, outputs in bit-reversed order (o_0, o_2, o_1, o_3). radix2_butterfly<false> is its
// own transpose.
template <class V>
inline void transposed_radix4_butterfly(Cx<V>* z) {
  Cx<V> a0 = z[0] + z[2], a1 = z[0] - z[2], b0 = z[1] + z[3], b1 = z[1] - z[3];
  z[0] = a0 + b0;
  z[1] = a0 - b0;
  z[2] = {a1.re - b1.im, a1.im + b1.re};  // a1 + i·b1
  z[3] = {a1.re + b1.im, a1.im - b1.re};  // a1 − i·b1
}

}  // namespace
}  // namespace fft_detail
