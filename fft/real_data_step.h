// Internal: the real-data steps' arithmetic on one pair of spectrum values, shared by the
// transform in natural order (fft/real_fft.cpp) and the one in bit-reversed order
// (fft/reversed_real_fft.cpp).
#pragma once

namespace fft_detail {

// One step of the forward real-data step on the pairs at j and k (positions in doubles): j
// holds the complex transform's value of index κ (0 < κ < n/4), k the one of index n/2 − κ;
// wr + i·wi is the step's twiddle for κ (fft/real_fft.h). In natural order k = n − j.
inline void post_step(double* a, int j, int k, double wr, double wi) {
  double xr = a[j] - a[k];
  double xi = a[j + 1] + a[k + 1];
  double yr = wr * xr - wi * xi;
  double yi = wr * xi + wi * xr;
  a[j] = a[j] - yr;
  a[j + 1] = a[j + 1] - yi;
  a[k] = yr + a[k];
  a[k + 1] = a[k + 1] - yi;
}

// One step of the backward real-data step on the pairs at j and k, placed as for post_step.
inline void pre_step(double* a, int j, int k, double wr, double wi) {
  double xr = a[j] - a[k];
  double xi = a[j + 1] + a[k + 1];
  double yr = wr * xr + wi * xi;
  double yi = wr * xi - wi * xr;
  a[j] = a[j] - yr;
  a[j + 1] = yi - a[j + 1];
  a[k] = yr + a[k];
  a[k + 1] = yi - a[k + 1];
}

// The forward transform's last step: a[0], a[1] become X_0 and X_{n/2}.
inline void join_real_terms(double* a) {
  double t = a[0] - a[1];
  a[0] = a[1] + a[0];
  a[1] = t;
}

// The backward transform's first step: (A, B) → ((A + B)/2, (A − B)/2).
inline void split_real_terms(double* a) {
  a[1] = (a[0] - a[1]) * 0.5;
  a[0] = a[0] - a[1];
}

}  // namespace fft_detail
