// pointwise: the pointwise step of a product in the transform buffer (layout in
// transform_buffer.h), alone or within one sweep with the real-data steps of the transforms
// around it.
//
// A product is: both factors through the forward transform, the pointwise step, the backward
// transform. The plain forms take a whole forward transform and leave the product's spectrum;
// the sweep forms take buf after reversed_real_fft_head (post = true) or a whole forward
// transform (post = false) and leave it ready for reversed_real_fft_tail, with the bits of the
// plain forms between whole transforms (fft/reversed_real_fft.h, reversed_product_steps).
// Spectra lie in bit-reversed order; a pointwise step pairs equal positions, so its plain forms
// serve either order. Nothing allocates.
//
// The stored transform is the one of the same len in the scratch file name (len + 2 doubles as
// written by scratch_write), read through one static block of 512 KiB (so one such operation
// at a time), never held whole when longer, never read past its end. A failed open, a short
// read or a failed close sets the scratch store's sticky failure (naming the file) and leaves
// buf a zero product (every element but the exponent slot 0): finite, and harmless to the rest
// of the arithmetic until the caller checks the store.
//
// Once a stop is requested (scratch_store.h) each of these returns at once, buf as it was.
#pragma once

#include <cstdint>

// buf becomes the pointwise product of buf (a forward transform) with the stored transform:
// exponent slots add, the real terms and lead slots multiply, the pairs multiply as complex
// numbers.
void mul_stored_transform(int32_t len, const char* name, double* buf);

// buf (a forward transform) becomes its own pointwise square; the exponent slot doubles and
// the lead slot is squared.
void square_transform(int32_t len, double* buf);

// The sweep forms of the two.
void mul_stored_steps(int32_t len, const char* name, bool post, double* buf);
void square_steps(int32_t len, bool post, double* buf);

// mul_stored_steps with the other factor's whole forward transform in memory (other, len + 2
// doubles in the buffer layout, left as it is) in place of a scratch file: the same bits.
void mul_buffer_steps(int32_t len, const double* other, bool post, double* buf);
