// division: a = a/b to count words, with the reciprocal carried to half the words only.
//
// The quotient's last Newton step is folded into the quotient itself: y = 1/b to about half
// the words (big_reciprocal at transform length len/2), q0 = a·y to one word more than a
// transform of length len carries, then q = q0 + y·(a − b·q0). The residual a − b·q0 lies about half
// the words below a, so y's error, times the residual, falls below the last word, as in the
// reciprocal's own last step. Against 1/b to all words and a full product, this saves a
// Newton step at length len and the product's third transform: 17·len of work against
// 21·len (fastmul/work_meter.h).
//
// a (dividend, then quotient), b and t are records of count words, 4 ≤ count ≤ len + 2, len
// a power of two ≥ 8, buf a transform buffer of len + 2 doubles. Scratch files: those of
// big_reciprocal ("i1.dat", "i3.dat") while y is formed, then "i1.dat" (y's stored
// transform), "i2.dat" (q0's), "i3.dat" (q0) and "i4.dat" (the dividend).
#pragma once

#include <cstdint>

#include "bignum/big_real.h"

// a becomes a/b to count words (rounded in the last words); b and t are scratch afterwards.
// Returns −1 for b = 0 (nothing changed), otherwise 0. a, b, t distinct. Stops early, with a
// meaningless a, after a stop request or a failed scratch store (the caller checks it).
int32_t big_divide(int32_t count, int32_t radix, BigReal& a, BigReal& b, BigReal& t, int32_t len,
                   double* buf);
