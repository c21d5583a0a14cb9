// The plain, single-threaded forms of the routines that the engine runs split into chunks,
// threads or blocks of words (the transform-buffer routines and the number core's word
// passes): written step by step as one loop each, they are the reference that the fast forms
// must match bit for bit.
#pragma once

#include <cstdint>

#include "bignum/big_real.h"
#include "fastmul/carry_release.h"

namespace fastmul_test {

// magnitude_add, magnitude_sub and big_halve as the word-by-word loops of the number core.
int32_t plain_magnitude_add(int32_t count, int32_t radix, int32_t shift, const int16_t* x,
                            const int16_t* y, int16_t* z);
int32_t plain_magnitude_sub(int32_t count, int32_t radix, int32_t shift, const int16_t* x,
                            const int16_t* y, int16_t* z);
void plain_big_halve(int32_t count, int32_t radix, const BigReal& a, BigReal& result);

// The carry release as one loop over words n … 1 (see carry_release.h).
CarryPair plain_carry_release(int32_t n, int32_t radix, double scale, const double* term,
                              CarryPair carry, int16_t* word);

// buffer_to_big with its steps written out in one piece, the carry release a plain loop.
void plain_buffer_to_big(int32_t count, int32_t radix, int32_t len, double* buf, BigReal& out);

// big_to_buffer with the balanced-word carry as one loop from the last word up.
void plain_big_to_buffer(int32_t count, int32_t radix, int32_t len, int32_t offset,
                         const BigReal& x, double* buf);

// The pointwise products as one loop each; `stored` is the other factor's whole buffer.
void plain_mul_transform(int32_t len, const double* stored, double* buf);
void plain_square_transform(int32_t len, double* buf);

}  // namespace fastmul_test
