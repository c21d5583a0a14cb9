// The real transform: a half-length complex transform plus the real-data step.
#include "fft/real_fft.h"

#include "fft/complex_fft.h"
#include "fft/real_data_step.h"
#include "fft/recurrence.h"
#include "fft/transform_items.h"

namespace {

using fft_detail::join_real_terms;
using fft_detail::post_step;
using fft_detail::pre_step;
using fft_detail::Recurrence;
using fft_detail::split_real_terms;

// The forward transform after its head: the real-data step and the real terms.
void finish_forward(int n, double* a) {
  if (n > 4) real_fft_post(n, a);
  join_real_terms(a);
}

// Steps of the real-data step a product sweep takes at a time: their twiddles (16 KiB) and the
// elements they touch stay in the first-level caches from the forward step to the backward one.
constexpr int kProductChunk = 1024;

// Steps m0 … m1 − 1 of a real-data step (step m pairs positions n/2 − 2m and n/2 + 2m), w being
// the recurrence's state before step m0.
template <bool kPost>
void data_steps(int n, Recurrence w, int m0, int m1, double* a) {
  for (int m = m0; m < m1; ++m) {
    w.next();
    if (kPost) {
      post_step(a, n / 2 - 2 * m, n / 2 + 2 * m, w.P_prev, w.Q_prev);
    } else {
      pre_step(a, n / 2 - 2 * m, n / 2 + 2 * m, w.P_prev, w.Q_prev);
    }
  }
}

// True when the steps of a real-data step of length n go to the pool.
bool split_steps(int n) { return fft_detail::transform_threads(n) > 1; }

// run(w, m0, m1) over all steps 1 … n/4 − 1 of a real-data step, w the state before m0: at
// once on this thread, or, when the pool takes the steps, in ranges that start from the
// recurrence's marks (fft/recurrence.h), each range one work item. Either way every step
// gets the twiddles of the one recurrence run from step 1.
template <class Run>
void all_steps(int n, const Run& run) {
  const Recurrence start(n);
  const int steps_end = n / 4;
  if (!split_steps(n)) {
    run(start, 1, steps_end);
    return;
  }
  const Recurrence* marks = fft_detail::recurrence_marks(n, start);
  const int stride = fft_detail::recurrence_stride(n);
  fft_detail::transform_items(fft_detail::recurrence_marks_count(n), [&](int s) {
    const int m0 = 1 + s * stride;
    run(marks[s], m0, m0 + stride < steps_end ? m0 + stride : steps_end);
  });
}

}  // namespace

void real_fft_post(int n, double* a) {
  all_steps(n, [=](const Recurrence& w, int m0, int m1) { data_steps<true>(n, w, m0, m1, a); });
}

void real_fft_pre(int n, double* a) {
  a[n / 2 + 1] = -a[n / 2 + 1];
  all_steps(n, [=](const Recurrence& w, int m0, int m1) { data_steps<false>(n, w, m0, m1, a); });
  a[1] = -a[1];
}

void real_fft_head(int n, double* a) {
  // Half-length complex transform: a[0] + i·a[1] becomes Σ x_{2m} + i·Σ x_{2m+1}. For n = 4
  // the permutation of two values is the identity and there is no pair for the real step.
  if (n > 4) bit_reverse_permute(n, a);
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

namespace {

// The product sweep's steps m0 … m1 − 1 in chunks from the middle outward, w being the
// recurrence's state before m0. While the recurrence gives the twiddles of one chunk (a chain
// of dependent operations that sets the pace), the same loop does that chunk's forward steps
// and the backward steps of the chunk before, whose pointwise step is done. So the twiddles of
// two chunks are kept.
template <bool kPost>
void product_sweep(int n, Recurrence w, int m0, int m1, SpectrumOp op, void* context, double* a) {
  double wr[2][kProductChunk], wi[2][kProductChunk];
  // The chunk before: its first step's j, its number of steps, its twiddles.
  int last_top = 0, last_steps = 0;
  const double* last_r = nullptr;
  const double* last_i = nullptr;
  const auto last_pre = [&](int s) {
    pre_step(a, last_top - 2 * s, n - last_top + 2 * s, last_r[s], last_i[s]);
  };
  for (int m = m0, c = 0; m < m1; m += kProductChunk, c ^= 1) {
    const int top = n / 2 - 2 * m;
    const int steps = m1 - m < kProductChunk ? m1 - m : kProductChunk;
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
  all_steps(n, [=](const Recurrence& w, int m0, int m1) {
    if (post) {
      product_sweep<true>(n, w, m0, m1, op, context, a);
    } else {
      product_sweep<false>(n, w, m0, m1, op, context, a);
    }
  });
  a[1] = -a[1];  // the backward step's last move
}

bool real_fft_product_steps_split(int n) { return n > 4 && split_steps(n); }
