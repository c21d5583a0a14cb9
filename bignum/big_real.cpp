// big_real: set, round, compare, signed add and subtract, and the word kernels under them.
//
// Every pass runs from the least significant word toward the most significant one and
// reads the operand words a result word depends on before writing it, so results may share
// storage with operands; sign and exponent are stored last for the same reason.
#include "bignum/big_real.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "bignum/spread.h"
#include "bignum/word_passes.h"

namespace {

// Copies count words when the regions may overlap (memmove keeps the pass one sweep).
void move_words(int16_t* to, const int16_t* from, int32_t count) {
  std::memmove(to, from, 2 * static_cast<size_t>(count));
}

// Words per part of a clear spread over threads (bignum/spread.h): 128 KiB, as a pass's part.
constexpr long kMinClearWords = 1L << 16;

void clear_words(int16_t* words, int32_t count) {
  const int parts = bignum_spread_parts(count, kMinClearWords);
  const auto start = [=](int p) { return bignum_part_start(count, p, parts); };
  bignum_spread(parts, [&](int p) {
    std::memset(words + start(p), 0, 2 * (start(p + 1) - start(p)));
  });
}

// result = a + b_sign × |b|: big_add passes b's sign, big_sub its negation, so one body
// covers both and the sign cases of subtraction are those of addition exchanged.
void signed_sum(int32_t count, int32_t radix, const BigReal& a, int32_t b_sign, const BigReal& b,
                BigReal& result) {
  const int32_t a_sign = a.sign;
  const int32_t a_exponent = a.exponent;
  const int32_t b_exponent = b.exponent;
  const int64_t d = static_cast<int64_t>(a_exponent) - b_exponent;
  const int32_t e = std::max(a_exponent, b_exponent);
  // Exponents at least count apart leave nothing of the smaller operand; the kernels cap
  // the shift at count, so capping here only keeps |d| inside 32 bits.
  const int32_t shift = static_cast<int32_t>(std::min<int64_t>(d < 0 ? -d : d, count));
  const int32_t s = a_sign * b_sign;
  int32_t sign;
  int32_t exponent;
  if (s > 0) {
    // Same signs: magnitudes add, the operand with the larger exponent leads.
    sign = a_sign;
    const int32_t carry = d >= 0 ? magnitude_add(count, radix, shift, a.words, b.words, result.words)
                                 : magnitude_add(count, radix, shift, b.words, a.words, result.words);
    exponent = e + carry;
  } else if (s == 0) {
    // One or both zero: a zero has exponent 0 and zero words, so the sum of the exponents
    // is the nonzero operand's and adding the words copies the nonzero ones.
    sign = a_sign + b_sign;
    exponent = a_exponent + b_exponent;
    exponent += magnitude_add(count, radix, 0, a.words, b.words, result.words);
  } else {
    // Opposite signs: the smaller magnitude is taken from the larger one, whose sign wins.
    const int32_t cmp = big_compare_magnitude(count, a, b);
    const int32_t j = cmp >= 0 ? magnitude_sub(count, radix, shift, a.words, b.words, result.words)
                               : magnitude_sub(count, radix, shift, b.words, a.words, result.words);
    exponent = e - j;
    sign = j == count ? 0 : cmp * a_sign;
  }
  if (sign == 0) exponent = 0;
  result.sign = sign;
  result.exponent = exponent;
}

}  // namespace

void big_set_zero(int32_t count, int32_t /*radix*/, BigReal& x) {
  assert(count >= 1);
  x.sign = 0;
  x.exponent = 0;
  clear_words(x.words, count);
}

void big_set_one(int32_t count, int32_t /*radix*/, BigReal& x) {
  assert(count >= 1);
  x.sign = 1;
  x.exponent = 0;
  x.words[0] = 1;
  clear_words(x.words + 1, count - 1);
}

void big_round(int32_t count, int32_t radix, int32_t keep, BigReal& x) {
  assert(keep >= 1);
  // 1. Nothing is dropped.
  if (count <= keep) return;
  // 2.–3. Clear the dropped words; the first of them alone decides.
  clear_words(x.words + keep + 1, count - keep - 1);
  const int32_t h = x.words[keep];
  x.words[keep] = 0;
  if (2 * h < radix) return;
  // 4. Add one unit at words[keep − 1]; words at radix − 1 turn to 0 and pass the carry on.
  for (int32_t i = keep - 1; i >= 0; --i) {
    const int32_t v = x.words[i] + 1;
    if (v < radix) {
      x.words[i] = static_cast<int16_t>(v);
      return;
    }
    x.words[i] = 0;
  }
  // 5. Every kept word was radix − 1: the number became radix^(exponent + 1).
  x.words[0] = 1;
  x.exponent += 1;
}

int32_t big_compare_magnitude(int32_t count, const BigReal& a, const BigReal& b) {
  // Normalised nonzero numbers: a larger exponent means a larger magnitude.
  if (a.exponent != b.exponent) return a.exponent > b.exponent ? 1 : -1;
  const int32_t i = word_passes::first_difference(count, a.words, b.words);
  if (i == count) return 0;
  return a.words[i] > b.words[i] ? 1 : -1;
}

void big_add(int32_t count, int32_t radix, const BigReal& a, const BigReal& b, BigReal& result) {
  signed_sum(count, radix, a, b.sign, b, result);
}

void big_sub(int32_t count, int32_t radix, const BigReal& a, const BigReal& b, BigReal& result) {
  signed_sum(count, radix, a, -b.sign, b, result);
}

int32_t magnitude_add(int32_t count, int32_t radix, int32_t shift, const int16_t* x,
                      const int16_t* y, int16_t* z) {
  assert(count >= 1 && shift >= 0);
  shift = std::min(shift, count);
  if (shift == 0 && x[0] + y[0] >= radix) {
    // A carry will leave word 0 whatever comes from below, and the sum must then move one
    // word right, dropping its last word. So the last pair only passes on its carry, and
    // every further sum is written straight into its final place one word to the right:
    // one pass instead of adding and then shifting.
    const int32_t carry = x[count - 1] + y[count - 1] >= radix ? 1 : 0;
    word_passes::add_words(count - 2, 0, radix, 0, x, y, z + 1, carry);
    z[0] = 1;
    return 1;
  }
  // 3. Word pairs below the shift, then x's top words alone with the carry: it runs on
  //    through words of radix − 1 and ends at the first other one, above which the words
  //    are x's own.
  int32_t carry = word_passes::add_words(count - 1, shift, radix, shift, x, y, z, 0);
  int32_t i = shift - 1;
  for (; i >= 0 && carry != 0; --i) {
    const int32_t v = x[i] + carry;
    carry = v >= radix ? 1 : 0;
    z[i] = static_cast<int16_t>(v - carry * radix);
  }
  if (z != x) move_words(z, x, i + 1);
  // 4.–5. A carry out of word 0 becomes the new first word; the last word is dropped.
  if (carry == 0) return 0;
  move_words(z + 1, z, count - 1);
  z[0] = 1;
  return 1;
}

int32_t magnitude_sub(int32_t count, int32_t radix, int32_t shift, const int16_t* x,
                      const int16_t* y, int16_t* z) {
  assert(count >= 1 && shift >= 0);
  shift = std::min(shift, count);
  // 2. Subtract with borrow; x ≥ moved y, so no borrow leaves word 0. Above the shift the
  //    borrow runs on through zero words of x and ends at the first other one.
  int32_t borrow = word_passes::sub_words(count - 1, shift, radix, shift, x, y, z, 0);
  int32_t i = shift - 1;
  for (; i >= 0 && borrow != 0; --i) {
    const int32_t v = x[i] - borrow;
    borrow = v < 0 ? 1 : 0;
    z[i] = static_cast<int16_t>(v + borrow * radix);
  }
  if (z != x) move_words(z, x, i + 1);
  assert(borrow == 0);
  // 3.–4. Normalise: move left over the leading zero words, zeros come in at the end.
  const int32_t j = word_passes::first_nonzero(count, z);
  if (j > 0 && j < count) {
    move_words(z, z + j, count - j);
    clear_words(z + count - j, j);
  }
  return j;
}
