// transform_mul: products of BigReals through the real transform of length len, with one
// transform buffer of len + 2 doubles (see transform_buffer.h) as the only transform memory.
// The second factor's transform is parked in a scratch file and streamed back in. Where a
// second buffer of the length is installed (second_buffer.h), big_mul_short and big_mul send
// the two factors of a product forward at once, one per thread, and multiply with the other
// factor's transform in memory: the same integers, bit for bit.
//
// Every product writes words 0 … count − 1, exponent and sign of its result (rounded in the
// last words) and leaves later words untouched. radix is 10,000 in every call; len is a
// power of two ≥ 2; buf holds len + 2 doubles and is scratch afterwards. The scratch files
// named here are overwritten; a failed scratch write or read only sets the scratch store's
// sticky failure (the caller checks it), the arithmetic goes on with zeros.
// Once a stop is requested (scratch_store.h) every stage of a product (load, transform,
// pointwise step, carries, transfer) returns at once, so a product ends within one stage
// and leaves a meaningless result. Each transform counts its length on the work meter.
#pragma once

#include <cstdint>

#include "bignum/big_real.h"
#include "fastmul/transform_buffer.h"

// out = (a's first len/2 + 1 words) × (b's first len/2 + 1 words), count words. The file
// name keeps a's stored transform afterwards (len + 2 doubles), for the Newton steps.
// out may be a or b: both are loaded before out is written.
void big_mul_short(int32_t count, int32_t radix, const BigReal& a, const BigReal& b, BigReal& out,
                   int32_t len, const char* name, double* buf);

// out = (x loaded from its first nonzero word at or after offset) × (the number whose stored
// transform of length len is in the file name), count words. out may be x.
void big_mul_stored(int32_t count, int32_t radix, const char* name, int32_t offset,
                    const BigReal& x, BigReal& out, int32_t len, double* buf);

// out = (x's first len/2 + 1 words)², count words. out may be x.
void big_square_short(int32_t count, int32_t radix, const BigReal& x, BigReal& out, int32_t len,
                      double* buf);

// out = the square of the number whose forward transform of length len is in buf (a stored
// transform read back whole), count words.
void big_square_buffer(int32_t count, int32_t radix, double* buf, BigReal& out, int32_t len);

// Words from … count − 1 of x become 0. A product written with fewer words than a later
// addition reads must not bring in what the record held before: a zero product is added
// with a shift of 0, so every word of it counts.
void big_clear_tail(int32_t count, int32_t from, BigReal& x);

// out = a × b to count words, count ≤ len + 2, from three products of halves: each factor's
// high part is its first len/2 + 1 words, its low part starts at its first nonzero word at or
// after the split index; the product of the two low parts lies below the last kept word and
// is never formed. Four forward and three backward transforms of length len; the high parts'
// transforms go to "i1.dat" and "i2.dat", the first partial product to "i3.dat"; with a second
// buffer only a's high part goes to "i1.dat", and the partial products stay in memory.
// out may be a or b; temp is a record of count words distinct from a, b and out.
void big_mul(int32_t count, int32_t radix, const BigReal& a, const BigReal& b, BigReal& out,
             BigReal& temp, int32_t len, double* buf);
