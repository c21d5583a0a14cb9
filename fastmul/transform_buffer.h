// transform_buffer: moving a BigReal into and out of the transform buffer, and the pointwise
// products of two transforms.
//
// A transform buffer of length len (a power of two, len ≥ 2) is len + 2 doubles owned by
// the caller:
//   buf[0]          exponent slot: the loaded part's exponent (after a pointwise product
//                   the sum of both factors' slots);
//   buf[1 .. len]   the data that real_fft(len, ±1, buf + 1) transforms in place;
//   buf[len + 1]    lead slot: sign × first loaded word (after a pointwise product the
//                   product of both factors' lead slots, the signed first convolution term).
// One transform of length len carries up to len/2 + 1 words of each factor: their linear
// convolution has len + 1 terms c_0 … c_len, and the cyclic one of length len adds c_len onto
// c_0. Because c_0 is exactly the product of the two lead slots, buffer_to_big can separate
// the folded term again, so a product comes out exact before its final rounding.
//
// After a forward transform of both factors, a pointwise product and a backward transform,
// buf[1 + k] holds (len/2) · (cyclic term k); buffer_to_big removes the factor with 2/len.
// Nothing here allocates; the buffer is the only transform memory.
#pragma once

#include <cstdint>

#include "bignum/big_real.h"

// Loads words offset … offset + cnt − 1 of x into buf, cnt = min(len/2 + 1, count − offset)
// (0 when offset ≥ count): buf[1] = the first loaded word as it is, buf[2] = the second plus
// the carry from below (0 … radix), buf[3 … cnt] the further words in balanced form
// (−radix/2 … radix/2 − 1), buf[cnt + 1 … len] = 0, buf[len + 1] = x.sign × first word,
// buf[0] = x.exponent − offset. Balanced words keep each convolution term below about
// (len/2 + 1)·(radix/2)², under 2^53 up to len = 2^26 with radix 10,000.
void big_to_buffer(int32_t count, int32_t radix, int32_t len, int32_t offset, const BigReal& x,
                   double* buf);

// buf becomes the pointwise product of buf (a forward transform) with the stored transform
// of the same len in the scratch file name (len + 2 doubles as written by scratch_write).
// The file is read once, front to back, through one static block of 512 KiB (so one
// such operation at a time); the stored transform is never held whole. A failed open, a
// short read or a failed close sets the scratch store's sticky failure (naming the file),
// reads nothing past the len + 2 doubles and leaves buf as a zero product (data and lead
// slot 0): finite, and harmless to the rest of the arithmetic until the caller checks the
// store.
void mul_stored_transform(int32_t len, const char* name, double* buf);

// buf (a forward transform) becomes its own pointwise square; the exponent slot doubles and
// the lead slot is squared.
void square_transform(int32_t len, double* buf);

// out becomes the product that buf carries after the backward transform, count words (words
// 0 … count − 1, exponent and sign are written; later words are left as they were). The
// folded term is separated, the terms beyond the kept words are summed into a rounded tail
// (down to the weight 2^−52), and the carries are released two levels at a time; the last
// kept word is rounded to nearest. buf is scratch afterwards.
void buffer_to_big(int32_t count, int32_t radix, int32_t len, double* buf, BigReal& out);
