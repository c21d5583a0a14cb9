// Internal: the three-term recurrence of the real-data step's twiddles, and marks of its state
// along the way, so that a real-data step can be cut into ranges that start in the middle.
#pragma once

#include "fft/trig.h"

namespace fft_detail {

// Twiddles of the real-data step. With θ = π/n, step m (m = 1, 2, …) uses
//   wr = sin²(mθ) = (1 − cos(2πm/n))/2,   wi = sin(mθ)·cos(mθ) = sin(2πm/n)/2,
// from sin²((m+1)θ) = 2 sin 2θ·sin(mθ)cos(mθ) + sin²((m−1)θ) and
// sin((m+1)θ)cos((m+1)θ) = (0.5 − sin²(mθ))·2 sin 2θ + sin((m−1)θ)cos((m−1)θ), K = 2 sin 2θ.
// The first step gets s·s and s·c exactly; the pair formed at the start of the last step is
// never used. Errors accumulate along the n/4 − 1 steps. The state is four doubles and K: a
// copy taken before step m and moved on from there gives the very bits that the recurrence
// run from step 1 gives at every later step.
struct Recurrence {
  double P = 0.0, Q = 0.0, K = 0.0, P_prev = 0.0, Q_prev = 0.0;

  Recurrence() = default;  // no state yet: one to copy into

  // The state before step 1: one cos and one sin evaluation.
  explicit Recurrence(int n) {
    constexpr double kPi = 3.141592653589793;
    double theta = kPi / n;
    double c, s;
    fft_cos_sin(theta, c, s);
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

// The recurrence of length n marked every recurrence_stride(n) steps: mark s is the state
// before step 1 + s·stride, for s = 0 … recurrence_marks_count(n) − 1. At most
// kMaxRecurrenceMarks marks (32 bytes each) per length; the stride is a multiple of 1,024.
constexpr int kMaxRecurrenceMarks = 64;
int recurrence_stride(int n);
int recurrence_marks_count(int n);

// The marks of length n (8 ≤ n ≤ 2^30, a power of two). The first call for a length runs the
// recurrence once from start, which must be Recurrence(n) as constructed (its state before
// step 1), and keeps the marks for the rest of the process; later calls return them at once.
// Safe to call from several threads; allocates nothing.
const Recurrence* recurrence_marks(int n, const Recurrence& start);

}  // namespace fft_detail
