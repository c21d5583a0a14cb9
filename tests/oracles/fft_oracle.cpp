/*
 * Produces seeded test data and direct DFTs summed term by term in long double, against which the
 * transforms' results are measured. Each DFT builds a table of the N roots of unity and reduces
 * the index product mod N before the lookup, so every angle is one of N fixed fractions of 2π.
 * max_abs_diff and max_abs then reduce results to one error and one scale.
 */
#include "oracles/fft_oracle.h"

#include <cmath>
#include <random>

namespace {
// cos and sin of 2π·r/N for r = 0 … N − 1 in long double, indexed by (m·k) mod N so that the
// angles stay exact.
struct Roots {
  std::vector<long double> c, s;
  explicit Roots(int N) : c(N), s(N) {
    const long double two_pi = 6.283185307179586476925286766559005768L;
    for (int r = 0; r < N; ++r) {
      c[r] = std::cos(two_pi * r / N);
      s[r] = std::sin(two_pi * r / N);
    }
  }
};
}  // namespace

std::vector<double> random_doubles(int n, uint64_t seed) {
  std::mt19937_64 gen(seed);
  std::vector<double> v(n);
  // The top 53 bits times 2^−52 lie in [0, 2) in steps of 2^−52; subtracting 1 gives [−1, 1).
  for (double& x : v) x = static_cast<double>(gen() >> 11) * 0x1p-52 - 1.0;
  return v;
}

std::vector<long double> direct_complex_dft(const std::vector<double>& z) {
  int N = static_cast<int>(z.size() / 2);
  Roots w(N);
  std::vector<long double> out(z.size());
  for (int k = 0; k < N; ++k) {
    long double re = 0, im = 0;
    for (int m = 0; m < N; ++m) {
      // int64_t keeps m·k from overflowing int before the reduction.
      int r = static_cast<int>((static_cast<int64_t>(m) * k) % N);
      re += z[2 * m] * w.c[r] - z[2 * m + 1] * w.s[r];
      im += z[2 * m] * w.s[r] + z[2 * m + 1] * w.c[r];
    }
    out[2 * k] = re;
    out[2 * k + 1] = im;
  }
  return out;
}

std::vector<long double> direct_real_spectrum(const std::vector<double>& x) {
  int n = static_cast<int>(x.size());
  Roots w(n);
  std::vector<long double> out(n);
  for (int k = 0; k <= n / 2; ++k) {
    long double re = 0, im = 0;
    for (int j = 0; j < n; ++j) {
      int r = static_cast<int>((static_cast<int64_t>(j) * k) % n);
      re += x[j] * w.c[r];
      im += x[j] * w.s[r];
    }
    // X_0 and X_{n/2} have real sums only, so their real parts share the first pair: n = 8 puts
    // X_0 in out[0] and X_4 in out[1].
    if (k == 0) {
      out[0] = re;
    } else if (k == n / 2) {
      out[1] = re;
    } else {
      out[2 * k] = re;
      out[2 * k + 1] = im;
    }
  }
  return out;
}

std::vector<long double> direct_real_backward(const std::vector<double>& a) {
  int n = static_cast<int>(a.size());
  Roots w(n);
  std::vector<long double> y(n);
  for (int j = 0; j < n; ++j) {
    // X_{n/2}·e^{iπj} is +X_{n/2} for even j and −X_{n/2} for odd j; it and X_0 enter with weight
    // 1/2.
    long double sum = (static_cast<long double>(a[0]) + (j % 2 ? -a[1] : a[1])) / 2;
    for (int k = 1; k < n / 2; ++k) {
      int r = static_cast<int>((static_cast<int64_t>(j) * k) % n);
      sum += a[2 * k] * w.c[r] + a[2 * k + 1] * w.s[r];
    }
    y[j] = sum;
  }
  return y;
}

long double max_abs_diff(const std::vector<double>& got, const std::vector<long double>& want) {
  long double m = 0;
  for (size_t i = 0; i < got.size(); ++i) m = std::max(m, std::fabs(got[i] - want[i]));
  return m;
}

long double max_abs(const std::vector<long double>& v) {
  long double m = 0;
  for (long double x : v) m = std::max(m, std::fabs(x));
  return m;
}
