// small_int: a BigReal times, divided by, or halved by a small integer, and the two
// double-precision word kernels that do the multiplication and the division.
//
// All take the word count first (count ≥ 1) and the radix second (10,000) and write only
// the first count words of the result, which may be the same record as a. Operands are
// normalised (see big_real.h); so are results. Nothing allocates; the kernels turn every
// word's division into a multiplication by one reciprocal computed per call.
#pragma once

#include <cstdint>

#include "bignum/big_real.h"

// result = a × m, cut to count words (see magnitude_mul_small for how). Every m is
// accepted, −2^31 included; m = 0 gives zero.
void big_mul_small(int32_t count, int32_t radix, const BigReal& a, int32_t m, BigReal& result);

// result = a ÷ m, the exact quotient truncated to count words (the remainder is dropped).
// Returns −1 and leaves result untouched when m = 0, else 0. Every other m is accepted,
// −2^31 included.
int32_t big_div_small(int32_t count, int32_t radix, const BigReal& a, int32_t m, BigReal& result);

// result = a ÷ 2 (radix even). Exact when words[0] is 1: that word is absorbed into the
// next, the exponent drops by one and the freed last word takes the final half. Otherwise
// the lowest bit of the last word is lost.
void big_halve(int32_t count, int32_t radix, const BigReal& a, BigReal& result);

// Exponent and words of result = |a| × m for a whole m in 0 … 2^31 (sign untouched). The
// product is cut to count words by truncation. When its carry above the count words needs
// more than count words (possible only for counts below 3), all count product words are
// dropped and the carry loses its lowest base-radix digits one at a time, each drop
// rounding half up, until it fits. Exact for radix × m < 2^52 and m < 2^51 / radix.
void magnitude_mul_small(int32_t count, double radix, const BigReal& a, double m, BigReal& result);

// Exponent and words of result = |a| ÷ m for nonzero |a| (words[0] ≥ 1) and a whole m in
// 1 … 2^31 (sign untouched): the exact quotient truncated to count words, normalised, as if
// zero words followed a's last one. Exact under the same bounds as the product.
void magnitude_div_small(int32_t count, double radix, const BigReal& a, double m, BigReal& result);
