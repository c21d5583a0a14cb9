// reciprocal: y = 1/x by Newton's iteration y ← y + y·(1 − x·y) with precision doubling,
// from a double-precision seed. The helpers it shares with the square root are in
// fastmul/newton.h.
//
// x, y and temp are records of count words (2 ≤ count ≤ len + 2), len the final transform length
// (a power of two), buf a transform buffer of len + 2 doubles. The step at transform length d
// works on f = min(d + 2, count) words and uses the scratch files "i3.dat" (the rounded y)
// and "i1.dat" (its stored transform).
#pragma once

#include <cstdint>

#include "bignum/big_real.h"


// Writes y's sign, exponent and first k words from the double reciprocal of x's first k
// words. x nonzero and normalised.
void reciprocal_seed(int32_t k, int32_t radix, const BigReal& x, BigReal& y);

// One Newton step at transform length d on f words: y (rounded to h = d/2 + 1 words) becomes
// y + y·(1 − x·y). The residual is formed from x's f words in two halves against the one
// stored transform of the rounded y; the correction y·e has nh = max(f/2 + 1, f − h) words and
// its later words are cleared before it is added, so a zero or low-accuracy correction adds
// nothing stale. Returns the accuracy of the y that entered: the number of whole words by
// which the residual lies below 1 (d + 1 when it is zero). x, y, temp distinct.
// After a stop request (scratch_store.h) it returns 0 after its next product, y meaningless.
int32_t reciprocal_step(int32_t f, int32_t radix, const BigReal& x, BigReal& y, BigReal& temp,
                        const char* rounded_name, int32_t d, double* buf,
                        const char* transform_name);


// y = 1/x to count words. Returns −1 for x = 0 (y untouched), otherwise 0. The transform
// length doubles from transform_length_for(radix, len) to len; a step whose entering y was
// good to fewer than a third of the words (and, once, at the first step with 8d ≥ len, to
// half of them or fewer) is repeated at the same length. The loop stops early when the
// scratch store has failed (the result is then meaningless; the caller checks the store).
// x, y, temp distinct.
int32_t big_reciprocal(int32_t count, int32_t radix, const BigReal& x, BigReal& y, BigReal& temp,
                       int32_t len, double* buf);
