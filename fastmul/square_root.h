// square_root: r = √x together with s = 1/√x by a coupled Newton iteration with precision
// doubling and no division: each step first improves s as the reciprocal of the current root,
// s ← s·(2 − r·s), then corrects the root with it, r ← r + s·(x − r²)/2.
//
// x, r and s are three distinct records of count words (2 ≤ count ≤ len + 2), len the final
// transform length (a power of two), buf a transform buffer of len + 2 doubles. The step at
// transform length d works on f = min(d + 2, count) words; s is carried at about half the
// root's length. Scratch files: "i3.dat" (s), "i4.dat" (the rounded r), "i1.dat" (a stored
// transform of length d).
#pragma once

#include <cstdint>

#include "bignum/big_real.h"

// Writes sign, exponent and the first k words of r and s from double values of √x and 1/√x
// (x's first k words). x positive and normalised.
void sqrt_seed(int32_t k, int32_t radix, const BigReal& x, BigReal& r, BigReal& s);

// One coupled Newton step at transform length d on f words. cached_len names the transform
// length of the stored transform of s that transform_name holds (0: none); a step whose
// half length d/2 (at least 2) equals it squares that transform instead of transforming s
// again, and every step leaves the new s's transform of length d there and sets cached_len
// to d. The correction s·(x − r²)/2 has nh = max(f/2 + 1, f − h) words (h = d/2 + 1) and its
// later words are cleared before it is added. Returns the accuracy of the root that entered:
// the whole words by which the residual x − r² lies below x (d + 1 when it is zero).
// After a stop request (scratch_store.h) it returns 0 after its next product, r and s
// meaningless.
int32_t sqrt_step(int32_t f, int32_t radix, const BigReal& x, BigReal& r, BigReal& s,
                  const char* recip_name, const char* root_name, int32_t d, double* buf,
                  const char* transform_name, int32_t& cached_len);

// r = √x to count words and s = 1/√x to about len/2 + 1 words. Returns −1 for x < 0 (r, s
// untouched); for x = 0 r becomes zero (s untouched) and the result is 0; otherwise 0. The
// driver's length rule is newton_next_length's; the loop stops early when the scratch store
// has failed (the result is then meaningless; the caller checks the store).
int32_t big_sqrt(int32_t count, int32_t radix, const BigReal& x, BigReal& r, BigReal& s,
                 int32_t len, double* buf);
