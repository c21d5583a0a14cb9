// Oracles and data for the transform tests: direct DFTs in long double and seeded data.
#pragma once

#include <cstdint>
#include <vector>

// n doubles uniform in [−1, 1), reproducible from the seed.
std::vector<double> random_doubles(int n, uint64_t seed);

// The direct complex DFT with sign +: Z_k = Σ_m z_m·e^{+2πi·mk/N} of N = z.size()/2
// interleaved complex values, in long double.
std::vector<long double> direct_complex_dft(const std::vector<double>& z);

// The spectrum of n real values in real_fft's layout (a[0] = X_0, a[1] = X_{n/2}, then
// X_1 … X_{n/2−1} as pairs), X_k = Σ_j x_j·e^{+2πi·jk/n}, in long double.
std::vector<long double> direct_real_spectrum(const std::vector<double>& x);

// real_fft's backward formula applied to a spectrum in that layout, in long double.
std::vector<long double> direct_real_backward(const std::vector<double>& a);

// max_i |got[i] − want[i]|.
long double max_abs_diff(const std::vector<double>& got, const std::vector<long double>& want);

// max_i |v[i]|.
long double max_abs(const std::vector<long double>& v);
