// BigReal: the multiprecision floating number of kelvoru.
//
// value = sign × Σ words[i] × radix^(exponent − i), i = 0 … count − 1, radix 10,000.
// The record's byte image is its stored form (scratch files): int32 sign, int32 exponent,
// then count int16 words, no padding. Callers allocate 8 + 2 × count bytes (big_alloc) and
// pass the same count to every operation; the record itself does not know its count.
#pragma once

#include <cstddef>
#include <cstdint>

struct BigReal {
  int32_t sign;      // −1, 0 or +1; 0 exactly when the number is zero
  int32_t exponent;  // the power of the radix that words[0] carries
  int16_t words[];   // base-radix digits, most significant first, each 0 … radix − 1
};

static_assert(sizeof(BigReal) == 8, "BigReal header must be two int32 fields, no padding");
static_assert(offsetof(BigReal, words) == 8, "words follow the header directly");

// Bytes of a record of count words: the two 32-bit fields and count 16-bit words.
constexpr size_t big_bytes(int32_t count) { return 8 + 2 * static_cast<size_t>(count); }

// ---------------------------------------------------------------------------------------
// Elementary operations. Every routine takes the word count first (count ≥ 1; every record
// passed holds at least count words) and the radix second (10,000; must be even where
// halving is involved), and writes only the first count words of its result. Operands are
// normalised: nonzero numbers have words[0] in 1 … radix − 1, zero is sign 0, exponent 0,
// all words 0. Results are normalised too. No routine allocates or reports an error.

// x = 0.
void big_set_zero(int32_t count, int32_t radix, BigReal& x);
// x = 1: sign +1, exponent 0, words 1, 0, 0, …
void big_set_one(int32_t count, int32_t radix, BigReal& x);

// Rounds x in place to its first keep words (1 ≤ keep), half up on the first dropped word
// alone: words[keep] ≥ radix/2 adds one unit at words[keep − 1]; a carry out of words[0]
// makes x radix^(exponent + 1). Afterwards every word from keep on is 0; the sign never
// changes. Nothing happens when count ≤ keep.
void big_round(int32_t count, int32_t radix, int32_t keep, BigReal& x);

// −1, 0 or +1 as |a| <, =, > |b|. Decides by the exponents first, then by words 0 …
// count − 1; signs are not looked at, so a and b must be nonzero and normalised.
int32_t big_compare_magnitude(int32_t count, const BigReal& a, const BigReal& b);

// result = a + b and result = a − b, cut to count words. The operand with the smaller
// exponent loses its words that fall below the count words of the other (no rounding), a
// carry out of the top drops the last word, and words lost to cancellation are not brought
// back. result may be a, b or both.
void big_add(int32_t count, int32_t radix, const BigReal& a, const BigReal& b, BigReal& result);
void big_sub(int32_t count, int32_t radix, const BigReal& a, const BigReal& b, BigReal& result);

// Word-array kernels under big_add and big_sub. y is moved right by shift words (0 ≤ shift;
// a shift above count counts as count): y[i] lines up with x[i + shift] and y's last shift
// words are dropped. z may be x, y or both.
//
// z = x + (moved y) within count words. Returns the carry out of z[0], 0 or 1; on 1 the
// sum has been moved one word right (its last word dropped) and z[0] = 1, so the caller
// raises the exponent by the value returned.
int32_t magnitude_add(int32_t count, int32_t radix, int32_t shift, const int16_t* x,
                      const int16_t* y, int16_t* z);
// z = x − (moved y), which must not be negative (x ≥ moved y), then moved left over its j
// leading zero words with zeros shifted in. Returns j, 0 … count; the caller lowers the
// exponent by j, and j = count means the difference is zero.
int32_t magnitude_sub(int32_t count, int32_t radix, int32_t shift, const int16_t* x,
                      const int16_t* y, int16_t* z);
