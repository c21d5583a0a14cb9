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
