// transform_buffer: moving a BigReal into and out of the transform buffer (the pointwise
// products between are in pointwise.h).
//
// A transform buffer of length len (a power of two, len ≥ 2) is len + 2 doubles owned by
// the caller:
//   buf[0]          exponent slot: the loaded part's exponent (after a pointwise product
//                   the sum of both factors' slots);
//   buf[1 .. len]   the data that reversed_real_fft(len, ±1, buf + 1) transforms in place;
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
// Once a stop is requested (scratch_store.h) the loads and buffer_to_big return at once,
// touching nothing: the run is being abandoned.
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

// out becomes the product that buf carries after the backward transform, count words (words
// 0 … count − 1, exponent and sign are written; later words are left as they were). The
// folded term is separated, the terms beyond the kept words are summed into a rounded tail
// (down to the weight 2^−52), and the carries are released two levels at a time; the last
// kept word is rounded to nearest. buf is scratch afterwards.
void buffer_to_big(int32_t count, int32_t radix, int32_t len, double* buf, BigReal& out);
