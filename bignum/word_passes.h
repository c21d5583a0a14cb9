// word_passes: the carry pass of magnitude_add, the borrow pass of magnitude_sub, the halving
// pass of big_halve and the scans for a first differing or nonzero word, eight words at a
// time (internal to bignum).
//
// A pass walks words hi, hi − 1, …, lo of x (most significant first in memory, so from the
// bottom up) together with y[i − shift] and writes z[i]:
//   add: v = x[i] + y[i − shift] + carry;  carry = v ≥ radix;  z[i] = v − carry · radix
//   sub: v = x[i] − y[i − shift] − borrow; borrow = v < 0;    z[i] = v + borrow · radix
// and returns the carry (borrow) out of word lo. The carry into a word is decided by the word
// below it alone unless that word's sum is radix − 1 (difference 0), which passes on what it
// receives. A block of eight words without such a word takes each word's carry from its
// neighbour below, all at once; a block with some resolves its carries as a binary addition
// of eight-bit masks (carry lookahead). The words are exactly those of the word-by-word loop.
//
// Every block reads all its words of x and y before it writes any of z, and blocks go from
// the bottom up, so z may be x or y (also with shift > 0: a word of y is read before the word
// of z at its place is written), as in the plain loop. x, y, z hold words 0 … radix − 1,
// radix ≤ 16,384 (sums fit 16-bit lanes).
//
// Long add and sub passes (from 2^19 words) are cut into stretches that run side by side on
// the threads of bignum/spread.h, each from no carry, and the carries are brought in from the
// lowest stretch up afterwards: the same words. Only where no stretch writes a word another
// reads (z is x, or y unmoved, or apart from them); otherwise one pass as above.
#pragma once

#include <cstdint>

namespace word_passes {

// x + moved y over words hi … lo (lo ≤ hi + 1; nothing when lo > hi) with the carry in.
int32_t add_words(int32_t hi, int32_t lo, int32_t radix, int32_t shift, const int16_t* x,
                  const int16_t* y, int16_t* z, int32_t carry);

// x − moved y over words hi … lo with the borrow in.
int32_t sub_words(int32_t hi, int32_t lo, int32_t radix, int32_t shift, const int16_t* x,
                  const int16_t* y, int16_t* z, int32_t borrow);

// Long division by 2 of words from … from + n − 1 of a into words 0 … n − 1 of z (from 0 or
// 1; z may be a), with rem (0 or 1) the remainder from above, in units of one radix; radix
// even. Word i becomes (a[from + i] + r · radix) / 2, r the remainder passed down to it,
// which is the parity of the word above it as it was (the radix is even): no chain from word
// to word, eight words at a time, and long passes (from 2^19 words) in stretches side by side
// when z is a + from itself or apart from it. Returns the remainder of the last word.
int32_t halve_words(int32_t n, int32_t radix, const int16_t* a, int32_t from, int16_t* z,
                    int32_t rem);

// The first i in 0 … n − 1 with x[i] ≠ y[i], n when there is none; eight words at a time.
int32_t first_difference(int32_t n, const int16_t* x, const int16_t* y);

// The first i in 0 … n − 1 with x[i] ≠ 0, n when there is none; eight words at a time.
int32_t first_nonzero(int32_t n, const int16_t* x);

}  // namespace word_passes
