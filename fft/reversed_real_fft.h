// The real transform with its spectrum in bit-reversed order, for products: the forward passes
// run in transposed order (complex_fft_forward_to_reversed), so neither direction moves values
// to distant places, and a pointwise step does not care in which order the spectrum lies.
//
// Layout of a spectrum of n doubles (N = n/2 complex values, B = log2 N, rev the B-bit
// reversal): a[0] = X_0 and a[1] = X_{n/2} as in real_fft; for p = 1 … N − 1 the pair
// (a[2p], a[2p + 1]) holds X_{rev(p)}. The partner of position p (the value of index N − rev(p)
// that the real-data step pairs it with) lies mirrored inside p's octave: p ↔ 3·2^m − 1 − p for
// 2^m ≤ p < 2^(m+1); of the two, the even one holds the index below N/2. Position 1 holds
// X_{N/2}, its own partner.
//
// The values are those of real_fft up to rounding, not bit for bit: the passes round in another
// order, and the real-data step takes its twiddles from one cos and one sin evaluation per group
// of eight steps instead of the recurrence. A product of integers comes out the same integers.
#pragma once

#include "fft/real_fft.h"

// Forward (direction ≥ 0): x_0 … x_{n−1} in natural order become the spectrum above. Backward
// (direction < 0): such a spectrum becomes the values real_fft(n, −1, ·) gives for it in
// natural order. n a power of two ≥ 2.
void reversed_real_fft(int n, int direction, double* a);

// The parts around the real-data steps, for the product steps below:
//   reversed_real_fft(n, 1, a)  = reversed_real_fft_head(n, a), then the forward real-data step;
//   reversed_real_fft(n, −1, a) = the backward real-data step, then reversed_real_fft_tail(n, a).
// The head is complex_fft_forward_to_reversed, the tail complex_fft_backward with no
// permutation before it (n = 4: the single complex pass; n = 2: nothing).
void reversed_real_fft_head(int n, double* a);
void reversed_real_fft_tail(int n, double* a);

// The middle of a product in bit-reversed order, as real_fft_product_steps is in natural order:
// the forward real-data step (only when post; otherwise a holds a whole forward spectrum), op
// over the spectrum a[0 … n − 1], every element exactly once, the backward real-data step. op
// sees a[0 … 1] first, then a[2 … 3] (position 1), then ranges that never straddle the middle
// of an octave: those below a middle move down, those above move up. Chunks of steps keep their
// elements in the cache from the forward step to the backward one. When
// real_fft_product_steps_split(n) the chunks are spread over the worker pool, and op is called
// for different ranges from several threads at once (a[0 … 3] first, from the calling thread).
void reversed_product_steps(int n, bool post, SpectrumOp op, void* context, double* a);

// The same for any callable op(first, count), passed by reference.
template <class Op>
void reversed_product_steps(int n, bool post, const Op& op, double* a) {
  reversed_product_steps(
      n, post,
      [](void* context, int first, int count) {
        (*static_cast<const Op*>(context))(first, count);
      },
      const_cast<Op*>(&op), a);
}
