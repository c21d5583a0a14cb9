// The pass-by-pass reference transform (see oracles/fft_reference.h).
#include "oracles/fft_reference.h"

#include <utility>

#include "fft/trig.h"

int ref_reversed_increment(int x, int top) {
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
void ref_bit_reverse_permute(int n, double* a) {
  int h = n / 2;
  int L = 2;
  while (h > L) {
    h /= 2;
    L *= 2;
  }
  int j = 0;
  for (int i = 2; i < L; i += 2) {
    j = ref_reversed_increment(j, n / 2);
    int k = i;
    for (int t = j; t < j + i; t += 2) {
      swap_complex(a, t, k);
      if (h == L) swap_complex(a, t + L, k + L);
      k = ref_reversed_increment(k, n / 2);
    }
  }
}

namespace {

constexpr double kHalfPi = 1.5707963267948966;     // the twiddle unit's numerator
constexpr double kQuarterPi = 0.7853981633974483;  // the backward closing pass's angle

struct Cx {
  double re, im;
};

Cx load(const double* a, int t) { return {a[t], a[t + 1]}; }
void store(double* a, int t, Cx v) {
  a[t] = v.re;
  a[t + 1] = v.im;
}
Cx operator+(Cx x, Cx y) { return {x.re + y.re, x.im + y.im}; }
Cx operator-(Cx x, Cx y) { return {x.re - y.re, x.im - y.im}; }

// The eight values of one butterfly and their outputs.
struct Eight {
  Cx z[8];
};

// Common first steps of every radix-8 butterfly on a block in bit-reversed order.
struct Stage {
  Cx e0, e2, f0, f2, u1, u3, y1, y3, d45, d67;
};

Stage stage(const Eight& v) {
  const Cx* z = v.z;
  Cx s01 = z[0] + z[1], d01 = z[0] - z[1], s23 = z[2] + z[3], d23 = z[2] - z[3];
  Cx s45 = z[4] + z[5], d45 = z[4] - z[5], s67 = z[6] + z[7], d67 = z[6] - z[7];
  Stage s;
  s.e0 = s01 + s23;
  s.e2 = s01 - s23;
  s.f0 = s45 + s67;
  s.f2 = s45 - s67;
  s.u1 = {d01.re - d23.im, d01.im + d23.re};
  s.u3 = {d01.re + d23.im, d01.im - d23.re};
  s.y1 = {d45.re - d67.im, d45.im + d67.re};
  s.y3 = {d45.re + d67.im, d45.im - d67.re};
  s.d45 = d45;
  s.d67 = d67;
  return s;
}

// 8-point transform (sign +) of a block in bit-reversed order; c = cos(π/4). With conj, each
// output's imaginary part is stored negated, the sums x + y and x − y formed as −x − y, −x + y.
Eight plain_butterfly(const Eight& v, double c, bool conj) {
  Stage s = stage(v);
  Cx p = {(s.y1.re - s.y1.im) * c, (s.y1.re + s.y1.im) * c};
  Cx q = {(s.y3.re + s.y3.im) * c, (s.y3.re - s.y3.im) * c};
  auto sum = [conj](double x, double y) { return conj ? -x - y : x + y; };
  auto diff = [conj](double x, double y) { return conj ? -x + y : x - y; };
  Eight o;
  o.z[0] = {s.e0.re + s.f0.re, sum(s.e0.im, s.f0.im)};
  o.z[4] = {s.e0.re - s.f0.re, diff(s.e0.im, s.f0.im)};
  o.z[2] = {s.e2.re - s.f2.im, sum(s.e2.im, s.f2.re)};
  o.z[6] = {s.e2.re + s.f2.im, diff(s.e2.im, s.f2.re)};
  o.z[1] = {s.u1.re + p.re, sum(s.u1.im, p.im)};
  o.z[5] = {s.u1.re - p.re, diff(s.u1.im, p.im)};
  o.z[3] = {s.u3.re - q.re, sum(s.u3.im, q.im)};
  o.z[7] = {s.u3.re + q.re, diff(s.u3.im, q.im)};
  return o;
}

// The twiddled butterfly of group 1, w = e^{iπ/8}, C = cos(π/8), S = sin(π/8), with the
// powers of w folded in.
Eight group1_butterfly(const Eight& v, double c, double C, double S) {
  Stage s = stage(v);
  Eight o;
  o.z[0] = s.e0 + s.f0;
  o.z[4] = {s.f0.im - s.e0.im, s.e0.re - s.f0.re};
  Cx g2 = {s.e2.re - s.f2.im, s.e2.im + s.f2.re};
  o.z[2] = {(g2.re - g2.im) * c, (g2.im + g2.re) * c};
  double hr = s.e2.re + s.f2.im;
  double hn = s.f2.re - s.e2.im;
  o.z[6] = {(hn - hr) * c, (hr + hn) * c};
  Cx T1 = {C * s.u1.re - S * s.u1.im, C * s.u1.im + S * s.u1.re};
  Cx T2 = {S * s.y1.re - C * s.y1.im, S * s.y1.im + C * s.y1.re};
  o.z[1] = T1 + T2;
  o.z[5] = {T2.im - T1.im, T1.re - T2.re};
  double yn = s.d67.re - s.d45.im;
  Cx A = {S * s.u3.re - C * s.u3.im, S * s.u3.im + C * s.u3.re};
  double Br = C * s.y3.re + S * yn;
  double Bi = C * yn - S * s.y3.re;
  o.z[3] = {A.re - Br, A.im + Bi};
  o.z[7] = {Bi - A.im, A.re + Br};
  return o;
}

// w^1 … w^7 of a group from c1 = cos θ and s1 = sin θ (index 0 unused).
struct Twiddles {
  double c[8], s[8];
};

Twiddles derive_twiddles(double c1, double s1) {
  Twiddles w;
  w.c[1] = c1;
  w.s[1] = s1;
  w.c[2] = 1.0 - (2.0 * s1) * s1;
  w.s[2] = (2.0 * s1) * c1;
  w.c[3] = c1 - (2.0 * w.s[2]) * s1;
  w.s[3] = (2.0 * w.s[2]) * c1 - s1;
  w.c[4] = 1.0 - (2.0 * w.s[2]) * w.s[2];
  w.s[4] = (2.0 * w.s[2]) * w.c[2];
  w.c[5] = w.c[3] - (2.0 * w.s[4]) * s1;
  w.s[5] = (2.0 * w.s[4]) * c1 - w.s[3];
  w.c[6] = w.c[2] - (2.0 * w.s[4]) * w.s[2];
  w.s[6] = (2.0 * w.s[4]) * w.c[2] - w.s[2];
  w.c[7] = c1 - (2.0 * w.s[4]) * w.s[3];
  w.s[7] = (2.0 * w.s[4]) * w.c[3] - s1;
  return w;
}

Eight twiddled_butterfly(const Eight& v, double c, const Twiddles& w) {
  Eight o = plain_butterfly(v, c, false);
  for (int k = 1; k < 8; ++k) {
    Cx x = o.z[k];
    o.z[k] = {w.c[k] * x.re - w.s[k] * x.im, w.c[k] * x.im + w.s[k] * x.re};
  }
  return o;
}

Eight load8(const double* a, int j, int l) {
  Eight v;
  for (int k = 0; k < 8; ++k) v.z[k] = load(a, j + k * l);
  return v;
}

void store8(double* a, int j, int l, const Eight& o) {
  for (int k = 0; k < 8; ++k) store(a, j + k * l, o.z[k]);
}

}  // namespace

// Closing radix-4 pass (n = 4l), one group, no twiddles.
void ref_radix4_close(int l, double* a, bool conj) {
  for (int j = 0; j < l; j += 2) {
    Cx z0 = load(a, j), z1 = load(a, j + l), z2 = load(a, j + 2 * l), z3 = load(a, j + 3 * l);
    Cx x0 = z0 + z1, x1 = z0 - z1, x2 = z2 + z3, x3 = z2 - z3;
    Cx o0 = {x0.re + x2.re, conj ? -x0.im - x2.im : x0.im + x2.im};
    Cx o2 = {x0.re - x2.re, conj ? -x0.im + x2.im : x0.im - x2.im};
    Cx o1 = {x1.re - x3.im, conj ? -x1.im - x3.re : x1.im + x3.re};
    Cx o3 = {x1.re + x3.im, conj ? -x1.im + x3.re : x1.im - x3.re};
    store(a, j, o0);
    store(a, j + l, o1);
    store(a, j + 2 * l, o2);
    store(a, j + 3 * l, o3);
  }
}

// Closing radix-2 pass (n = 2l).
void ref_radix2_close(int l, double* a, bool conj) {
  for (int j = 0; j < l; j += 2) {
    Cx z0 = load(a, j), z1 = load(a, j + l);
    Cx o0 = {z1.re + z0.re, conj ? -z1.im - z0.im : z1.im + z0.im};
    Cx o1 = {z0.re - z1.re, conj ? -z0.im + z1.im : z0.im - z1.im};
    store(a, j, o0);
    store(a, j + l, o1);
  }
}

// Closing conjugating radix-8 pass of the backward driver (n = 8l), c from the constant π/4.
void ref_radix8_close_conj(int l, double* a) {
  double c = fft_cos(kQuarterPi);
  for (int j = 0; j < l; j += 2) store8(a, j, l, plain_butterfly(load8(a, j, l), c, true));
}

void ref_radix8_pass(int n, int l, double* a) {
  double unit = kHalfPi / n;
  double c = fft_cos((n / 2) * unit);
  int groups = n / (8 * l);
  int J = n / 4;
  for (int g = 0; g < groups; ++g) {
    int start = 8 * l * g;
    if (g == 0) {
      for (int j = start; j < start + l; j += 2) store8(a, j, l, plain_butterfly(load8(a, j, l), c, false));
    } else if (g == 1) {
      double C = fft_cos(unit * (n / 4));
      double S = fft_sin(unit * (n / 4));
      for (int j = start; j < start + l; j += 2) store8(a, j, l, group1_butterfly(load8(a, j, l), c, C, S));
    } else {
      J = ref_reversed_increment(J, n / 4);
      double theta = unit * J;
      double c1 = fft_cos(theta);
      double s1 = fft_sin(theta);
      Twiddles w = derive_twiddles(c1, s1);
      for (int j = start; j < start + l; j += 2) store8(a, j, l, twiddled_butterfly(load8(a, j, l), c, w));
    }
  }
}

void ref_complex_fft_forward(int n, double* a) {
  int l = 2;
  if (n >= 16) {
    ref_radix8_pass(n, 2, a);
    l = 16;
    while (n >= 8 * l) {
      ref_radix8_pass(n, l, a);
      l *= 8;
    }
  }
  if (n > 2 * l) {
    ref_radix4_close(l, a, false);
  } else if (n == 2 * l) {
    ref_radix2_close(l, a, false);
  }
}

void ref_complex_fft_backward(int n, double* a) {
  int l = 2;
  if (n > 16) {
    ref_radix8_pass(n, 2, a);
    l = 16;
    while (n > 8 * l) {
      ref_radix8_pass(n, l, a);
      l *= 8;
    }
  }
  if (n > 4 * l) {
    ref_radix8_close_conj(l, a);
  } else if (n == 4 * l) {
    ref_radix4_close(l, a, true);
  } else {
    ref_radix2_close(l, a, true);
  }
}

namespace {

constexpr double kPi = 3.141592653589793;

// Twiddles of the real-data step. With θ = π/n, step m (m = 1, 2, …) uses
//   wr = sin²(mθ) = (1 − cos(2πm/n))/2,   wi = sin(mθ)·cos(mθ) = sin(2πm/n)/2,
// from sin²((m+1)θ) = 2 sin 2θ·sin(mθ)cos(mθ) + sin²((m−1)θ) and
// sin((m+1)θ)cos((m+1)θ) = (0.5 − sin²(mθ))·2 sin 2θ + sin((m−1)θ)cos((m−1)θ), K = 2 sin 2θ.
// The first step gets s·s and s·c exactly; the pair formed at the start of the last step is
// never used. Errors accumulate along the n/4 − 1 steps.
struct RealRecurrence {
  double P, Q, K, P_prev = 0.0, Q_prev = 0.0;

  explicit RealRecurrence(int n) {
    double theta = kPi / n;
    double c = fft_cos(theta);
    double s = fft_sin(theta);
    Q = s * c;
    P = s * s;
    K = 4.0 * Q;
  }

  // Moves on one step; afterwards P_prev, Q_prev are this step's wr, wi.
  void next() {
    double P_new = K * Q + P_prev;
    double Q_new = (0.5 - P) * K + Q_prev;
    P_prev = P;
    Q_prev = Q;
    P = P_new;
    Q = Q_new;
  }
};

}  // namespace

void ref_real_fft_post(int n, double* a) {
  RealRecurrence w(n);
  for (int j = n / 2 - 2; j >= 2; j -= 2) {
    int k = n - j;
    w.next();
    double wr = w.P_prev, wi = w.Q_prev;
    double xr = a[j] - a[k];
    double xi = a[j + 1] + a[k + 1];
    double yr = wr * xr - wi * xi;
    double yi = wr * xi + wi * xr;
    a[j] = a[j] - yr;
    a[j + 1] = a[j + 1] - yi;
    a[k] = yr + a[k];
    a[k + 1] = a[k + 1] - yi;
  }
}

void ref_real_fft_pre(int n, double* a) {
  a[n / 2 + 1] = -a[n / 2 + 1];
  RealRecurrence w(n);
  for (int j = n / 2 - 2; j >= 2; j -= 2) {
    int k = n - j;
    w.next();
    double wr = w.P_prev, wi = w.Q_prev;
    double xr = a[j] - a[k];
    double xi = a[j + 1] + a[k + 1];
    double yr = wr * xr + wi * xi;
    double yi = wr * xi - wi * xr;
    a[j] = a[j] - yr;
    a[j + 1] = yi - a[j + 1];
    a[k] = yr + a[k];
    a[k + 1] = yi - a[k + 1];
  }
  a[1] = -a[1];
}

void ref_real_fft(int n, int direction, double* a) {
  if (direction >= 0) {
    // Half-length complex transform: a[0] + i·a[1] becomes Σ x_{2m} + i·Σ x_{2m+1}. For n = 4
    // the permutation of two values is the identity and there is no pair for the real step.
    if (n > 4) {
      ref_bit_reverse_permute(n, a);
      ref_complex_fft_forward(n, a);
      ref_real_fft_post(n, a);
    } else if (n == 4) {
      ref_complex_fft_forward(4, a);
    }
    double t = a[0] - a[1];
    a[0] = a[1] + a[0];
    a[1] = t;
  } else {
    // (A, B) → ((A + B)/2, (A − B)/2), then the conjugated half-length sequence through the
    // conjugating backward kernels. For n = 4 the single radix-2 pass has real coefficients,
    // so the forward kernel gives the same result as the conjugations of the general path.
    a[1] = (a[0] - a[1]) * 0.5;
    a[0] = a[0] - a[1];
    if (n > 4) {
      ref_real_fft_pre(n, a);
      ref_bit_reverse_permute(n, a);
      ref_complex_fft_backward(n, a);
    } else if (n == 4) {
      ref_complex_fft_forward(4, a);
    }
  }
}
