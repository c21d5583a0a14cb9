// reciprocal: y = 1/x by Newton's iteration y ← y + y·(1 − x·y) with precision doubling,
// from a double-precision seed. Also the small helpers that the square root shares.
//
// x, y and temp are records of count words (2 ≤ count ≤ len + 2), len the final transform length
// (a power of two), buf a transform buffer of len + 2 doubles. The step at transform length d
// works on f = min(d + 2, count) words and uses the scratch files "i3.dat" (the rounded y)
// and "i1.dat" (its stored transform).
#pragma once

#include <cstdint>

#include "bignum/big_real.h"

// The starting transform length: the smallest power of two m ≥ 2 for which radix^m reaches
// 2^52 (what one double can seed), but no more than len. 4 for radix 10,000 and len ≥ 4.
int32_t transform_length_for(int32_t radix, int32_t len);

// w_0 + w_1/radix + … + w_(k−1)/radix^(k−1), summed from the last word up.
double words_to_double(int32_t k, int32_t radix, const int16_t* words);

// Writes k words cut from v ≥ 0 (truncation, word by word); a value of radix or more
// saturates to radix − 1 in this and every following word.
void double_to_words(int32_t k, int32_t radix, double v, int16_t* words);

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

// The driver rule that reciprocal and square root share. After a step at length d on f
// words whose entering value was good to g words: while strict ≠ 0 and strict·d ≥ len the
// step is repeated when 2g ≤ f − 2 and strict becomes 0 (the strict test runs once);
// otherwise it is repeated when 3g < f − 2. Returns the next length: 2d, or d to repeat.
int32_t newton_next_length(int32_t& strict, int32_t d, int32_t len, int32_t f, int32_t g);

// y = 1/x to count words. Returns −1 for x = 0 (y untouched), otherwise 0. The transform
// length doubles from transform_length_for(radix, len) to len; a step whose entering y was
// good to fewer than a third of the words (and, once, at the first step with 8d ≥ len, to
// half of them or fewer) is repeated at the same length. The loop stops early when the
// scratch store has failed (the result is then meaningless; the caller checks the store).
// x, y, temp distinct.
int32_t big_reciprocal(int32_t count, int32_t radix, const BigReal& x, BigReal& y, BigReal& temp,
                       int32_t len, double* buf);
