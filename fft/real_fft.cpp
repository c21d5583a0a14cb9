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

// One step of the forward real-data step on the pairs at j and k = n − j.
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

// One step of the backward real-data step on the pairs at j and k = n − j.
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

// The forward transform after its head: the real-data step and the real terms.
void finish_forward(int n, double* a) {
  if (n > 4) real_fft_post(n, a);
  join_real_terms(a);
}

// Steps of the real-data step a product sweep takes at a time: their twiddles (16 KiB) and the
// elements they touch stay in the first-level caches from the forward step to the backward one.
constexpr int kProductChunk = 1024;

}  // namespace

void real_fft_post(int n, double* a) {
  Recurrence w(n);
  for (int j = n / 2 - 2; j >= 2; j -= 2) {
    w.next();
    post_step(a, j, n - j, w.P_prev, w.Q_prev);
  }
}

void real_fft_pre(int n, double* a) {
  a[n / 2 + 1] = -a[n / 2 + 1];
  Recurrence w(n);
  for (int j = n / 2 - 2; j >= 2; j -= 2) {
    w.next();
    pre_step(a, j, n - j, w.P_prev, w.Q_prev);
  }
  a[1] = -a[1];
}

void real_fft_head(int n, double* a) {
  if (n > 4) bit_reverse_permute(n, a);
  real_fft_head_permuted(n, a);
}

void real_fft_head_permuted(int n, double* a) {
  // Half-length complex transform: a[0] + i·a[1] becomes Σ x_{2m} + i·Σ x_{2m+1}. For n = 4
  // the permutation of two values is the identity and there is no pair for the real step.
  if (n >= 4) complex_fft_forward(n, a);
}

void real_fft_tail(int n, double* a) {
  // The conjugated half-length sequence through the conjugating backward kernels. For n = 4
  // the single radix-2 pass has real coefficients, so the forward kernel gives the same result
  // as the conjugations of the general path.
  if (n > 4) {
    bit_reverse_permute(n, a);
    complex_fft_backward(n, a);
  } else if (n == 4) {
    complex_fft_forward(4, a);
  }
}

void real_fft(int n, int direction, double* a) {
  if (direction >= 0) {
    real_fft_head(n, a);
    finish_forward(n, a);
  } else {
    split_real_terms(a);
    if (n > 4) real_fft_pre(n, a);
    real_fft_tail(n, a);
  }
}

void real_fft_permuted(int n, double* a) {
  real_fft_head_permuted(n, a);
  finish_forward(n, a);
}

namespace {

// The product sweep's steps over the chunks from the middle outward. While the recurrence
// gives the twiddles of one chunk (a chain of dependent operations that sets the pace), the
// same loop does that chunk's forward steps and the backward steps of the chunk before, whose
// pointwise step is done. So the twiddles of two chunks are kept.
template <bool kPost>
void product_sweep(int n, SpectrumOp op, void* context, double* a) {
  Recurrence w(n);
  double wr[2][kProductChunk], wi[2][kProductChunk];
  // The chunk before: its first step's j, its number of steps, its twiddles.
  int last_top = 0, last_steps = 0;
  const double* last_r = nullptr;
  const double* last_i = nullptr;
  const auto last_pre = [&](int s) {
    pre_step(a, last_top - 2 * s, n - last_top + 2 * s, last_r[s], last_i[s]);
  };
  for (int top = n / 2 - 2, c = 0; top >= 2; top -= 2 * kProductChunk, c ^= 1) {
    const int steps = top / 2 < kProductChunk ? top / 2 : kProductChunk;
    double* r = wr[c];
    double* i = wi[c];
    for (int s = 0; s < steps; ++s) {
      w.next();
      r[s] = w.P_prev;
      i[s] = w.Q_prev;
      if (kPost) post_step(a, top - 2 * s, n - top + 2 * s, r[s], i[s]);
      if (s < last_steps) last_pre(s);
    }
    for (int s = steps; s < last_steps; ++s) last_pre(s);
    op(context, top - 2 * (steps - 1), 2 * steps);  // the range below the middle
    op(context, n - top, 2 * steps);                // and the one above it
    last_top = top;
    last_steps = steps;
    last_r = r;
    last_i = i;
  }
  for (int s = 0; s < last_steps; ++s) last_pre(s);
}

}  // namespace

void real_fft_product_steps(int n, bool post, SpectrumOp op, void* context, double* a) {
  if (post) join_real_terms(a);
  if (n <= 4) {  // no real-data step: the whole spectrum at once
    op(context, 0, n);
    split_real_terms(a);
    return;
  }
  op(context, 0, 2);
  split_real_terms(a);
  op(context, n / 2, 2);
  a[n / 2 + 1] = -a[n / 2 + 1];  // the backward step's first move
  if (post) {
    product_sweep<true>(n, op, context, a);
  } else {
    product_sweep<false>(n, op, context, a);
  }
  a[1] = -a[1];  // the backward step's last move
}
