// The real transform: a half-length complex transform plus the real-data step.
#include "fft/real_fft.h"

#include "fft/complex_fft.h"
#include "fft/trig.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Twiddles of the real-data step. With θ = π/n, step m (m = 1, 2, …) uses
//   wr = sin²(mθ) = (1 − cos(2πm/n))/2,   wi = sin(mθ)·cos(mθ) = sin(2πm/n)/2,
// from sin²((m+1)θ) = 2 sin 2θ·sin(mθ)cos(mθ) + sin²((m−1)θ) and
// sin((m+1)θ)cos((m+1)θ) = (0.5 − sin²(mθ))·2 sin 2θ + sin((m−1)θ)cos((m−1)θ), K = 2 sin 2θ.
// The first step gets s·s and s·c exactly; the pair formed at the start of the last step is
// never used. Errors accumulate along the n/4 − 1 steps.
struct Recurrence {
  double P, Q, K, P_prev = 0.0, Q_prev = 0.0;

  explicit Recurrence(int n) {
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

void real_fft_post(int n, double* a) {
  Recurrence w(n);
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

void real_fft_pre(int n, double* a) {
  a[n / 2 + 1] = -a[n / 2 + 1];
  Recurrence w(n);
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

void real_fft(int n, int direction, double* a) {
  if (direction >= 0) {
    // Half-length complex transform: a[0] + i·a[1] becomes Σ x_{2m} + i·Σ x_{2m+1}. For n = 4
    // the permutation of two values is the identity and there is no pair for the real step.
    if (n > 4) {
      bit_reverse_permute(n, a);
      complex_fft_forward(n, a);
      real_fft_post(n, a);
    } else if (n == 4) {
      complex_fft_forward(4, a);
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
      real_fft_pre(n, a);
      bit_reverse_permute(n, a);
      complex_fft_backward(n, a);
    } else if (n == 4) {
      complex_fft_forward(4, a);
    }
  }
}
