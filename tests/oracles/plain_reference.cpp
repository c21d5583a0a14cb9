// The plain reference forms of the transform-buffer routines (see oracles/plain_reference.h).
#include "oracles/plain_reference.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fastmul_test {

namespace {

// Truncates toward zero, not down.
inline int64_t trunc_int(double v) { return static_cast<int64_t>(v); }

}  // namespace

// Adds y, moved shift words toward the low end, to x, with word 0 most significant. A carry out of
// word 0 moves the words one place down, drops the last, sets word 0 to 1 and returns 1: radix
// 10000, count 3, {6000, 0, 0} + {5000, 0, 0} gives {1, 1000, 0}.
int32_t plain_magnitude_add(int32_t count, int32_t radix, int32_t shift, const int16_t* x,
                            const int16_t* y, int16_t* z) {
  shift = std::min(shift, count);
  // Here the carry out is certain, so each sum goes one place lower at once and the last word only
  // passes on its carry.
  if (shift == 0 && x[0] + y[0] >= radix) {
    int32_t carry = x[count - 1] + y[count - 1] >= radix ? 1 : 0;
    for (int32_t i = count - 2; i >= 0; --i) {
      const int32_t v = x[i] + y[i] + carry;
      carry = v >= radix ? 1 : 0;
      z[i + 1] = static_cast<int16_t>(v - carry * radix);
    }
    z[0] = 1;
    return 1;
  }
  int32_t carry = 0;
  for (int32_t i = count - 1; i >= shift; --i) {
    const int32_t v = x[i] + y[i - shift] + carry;
    carry = v >= radix ? 1 : 0;
    z[i] = static_cast<int16_t>(v - carry * radix);
  }
  for (int32_t i = shift - 1; i >= 0; --i) {
    const int32_t v = x[i] + carry;
    carry = v >= radix ? 1 : 0;
    z[i] = static_cast<int16_t>(v - carry * radix);
  }
  if (carry == 0) return 0;
  std::memmove(z + 1, z, 2 * static_cast<size_t>(count - 1));
  z[0] = 1;
  return 1;
}

// Subtracts with borrows, then moves the result up over its j leading zero words, zero-filling the
// end, and returns j: at radix 10000, {1, 0, 0} − {0, 9999, 0} gives {0, 1, 0}, stored as {1, 0,
// 0} with j = 1.
int32_t plain_magnitude_sub(int32_t count, int32_t radix, int32_t shift, const int16_t* x,
                            const int16_t* y, int16_t* z) {
  shift = std::min(shift, count);
  int32_t borrow = 0;
  for (int32_t i = count - 1; i >= shift; --i) {
    const int32_t v = x[i] - y[i - shift] - borrow;
    borrow = v < 0 ? 1 : 0;
    z[i] = static_cast<int16_t>(v + borrow * radix);
  }
  for (int32_t i = shift - 1; i >= 0; --i) {
    const int32_t v = x[i] - borrow;
    borrow = v < 0 ? 1 : 0;
    z[i] = static_cast<int16_t>(v + borrow * radix);
  }
  int32_t j = 0;
  while (j < count && z[j] == 0) ++j;
  if (j > 0 && j < count) {
    std::memmove(z, z + j, 2 * static_cast<size_t>(count - j));
    std::fill(z + count - j, z + count, int16_t{0});
  }
  return j;
}

void plain_big_halve(int32_t count, int32_t radix, const BigReal& a, BigReal& result) {
  // A leading 1 joins the next word and the exponent drops by one: at radix 10000, {1, 0, …}
  // halves to {5000, 0, …}, and a last odd bit becomes radix/2 in the last word.
  const int32_t f = a.words[0] == 1 ? 1 : 0;
  const int32_t sign = a.sign;
  const int32_t exponent = a.exponent - f;
  int32_t rem = f;
  for (int32_t i = 0; i <= count - 1 - f; ++i) {
    const int32_t v = a.words[i + f] + rem * radix;
    rem = v & 1;
    result.words[i] = static_cast<int16_t>(v >> 1);
  }
  if (f == 1) result.words[count - 1] = static_cast<int16_t>(rem == 1 ? radix / 2 : 0);
  result.sign = sign;
  result.exponent = exponent;
}

// Carries in two parts: t moves one word up, while c1, of weight radix², joins c0 a word later.
// Radix 10000, scaled term 123456789, c0 = 0: x = 1.234567895, c1_next = 0, y = 12345.67895, so
// the word is 6789 and t = 12345.
CarryPair plain_carry_release(int32_t n, int32_t radix, double scale, const double* term,
                              CarryPair carry, int16_t* word) {
  const double r = static_cast<double>(radix);
  const double inv = 1.0 / r;
  const double inv2 = inv * inv;
  int64_t c0 = carry.c0;
  int64_t c1 = carry.c1;
  for (int32_t k = n; k >= 1; --k) {
    const double x = (scale * term[k] + static_cast<double>(c0) + 0.5) * inv2;
    // The −1 keeps x − c1_next in (0, 2) even for negative x, so t and the word are never
    // negative.
    const int64_t c1_next = trunc_int(x) - 1;
    const double y = (x - static_cast<double>(c1_next)) * r;
    const int64_t t = trunc_int(y);
    word[k] = static_cast<int16_t>(trunc_int((y - static_cast<double>(t)) * r));
    c0 = c1 + t;
    c1 = c1_next;
  }
  return CarryPair{c0, c1};
}

// Sums the terms below word top − 1, weighted by powers of 1/radix, into a starting carry. It then
// releases words top − 1 … 1, and finally word 0, any new top word and the rounded exponent.
void plain_buffer_to_big(int32_t count, int32_t radix, int32_t len, double* buf, BigReal& out) {
  const double r = static_cast<double>(radix);
  const double scale = 2.0 / static_cast<double>(len);
  const double inv = 1.0 / r;
  const double inv2 = inv * inv;
  int16_t* const word = out.words;
  const double lead = buf[len + 1];
  const double alead = std::fabs(lead);
  // shift is 1 when |lead| rounds to radix or more; each word then takes the term one place
  // earlier.
  int32_t shift = (alead + 0.5 >= r) ? 1 : 0;
  const double f = (static_cast<double>(len) * 0.5) * alead;
  buf[len + 1] = buf[1] - f;
  buf[1] = f;
  int32_t top = count;
  if (len + 1 + shift < count) {
    top = len + 1 + shift;
    for (int32_t k = top; k < count; ++k) word[k] = 0;
  }
  double sum = 0.0;
  double weight = 1.0;
  for (int32_t e = top + 1 - shift; e <= len + 1; ++e) {
    sum = sum + weight * buf[e];
    weight = weight * inv;
    if (weight < 0x1p-52) break;
  }
  double x = (scale * sum + 0.5) * inv2;
  int64_t c1 = trunc_int(x) - 1;
  int64_t c0 = trunc_int((x - static_cast<double>(c1)) * r + 0.5);
  for (int32_t i = top; i >= 2; --i) {
    x = (scale * buf[i - shift] + static_cast<double>(c0) + 0.5) * inv2;
    const int64_t c1_next = trunc_int(x) - 1;
    const double y = (x - static_cast<double>(c1_next)) * r;
    const int64_t t = trunc_int(y);
    word[i - 1] = static_cast<int16_t>(trunc_int((y - static_cast<double>(t)) * r));
    c0 = c1 + t;
    c1 = c1_next;
  }
  x = r * static_cast<double>(c1) + static_cast<double>(c0) + 0.5;
  if (shift == 0) x = scale * buf[1] + x;
  const int64_t hi = trunc_int(x * inv);
  word[0] = static_cast<int16_t>(trunc_int(x - r * static_cast<double>(hi)));
  // 12345.5 gives hi = 1 and word 0 = 2345; hi then becomes the new word 0 and the other words
  // move along one place.
  if (hi > 0) {
    for (int32_t k = count - 1; k >= 1; --k) word[k] = word[k - 1];
    word[0] = static_cast<int16_t>(hi);
    shift = shift + 1;
  }
  // Rounds shift + buf[0] to the nearest integer: buf[0] = −3.0000001 with shift 1 gives −2.
  x = static_cast<double>(shift) + buf[0] + 0.5;
  const int64_t e1 = trunc_int(x) - 1;
  out.exponent = static_cast<int32_t>(e1 + trunc_int(x - static_cast<double>(e1)));
  out.sign = (lead > 0.5) ? 1 : -1;
  if (word[0] == 0) {
    out.sign = 0;
    out.exponent = 0;
  }
}

// Loads up to len/2 + 1 words from word offset into buf[1 …] and zeros the rest up to len; an
// offset past the last word loads zero.
void plain_big_to_buffer(int32_t count, int32_t radix, int32_t len, int32_t offset,
                         const BigReal& x, double* buf) {
  int32_t top = 0;
  int32_t cnt = 0;
  if (offset < count) {
    top = x.words[offset];
    cnt = std::min(len / 2 + 1, count - offset);
  }
  buf[len + 1] = static_cast<double>(x.sign * top);
  for (int32_t j = cnt + 1; j <= len; ++j) buf[j] = 0.0;
  if (cnt > 1) {
    int32_t carry = 0;
    for (int32_t j = cnt; j >= 3; --j) {
      const int32_t v = x.words[offset + j - 1] + carry;
      // Balanced words keep the value: {4000, 6000} at radix 10000 load as 4001, −4000.
      if (v >= radix / 2) {
        buf[j] = static_cast<double>(v - radix);
        carry = 1;
      } else {
        buf[j] = static_cast<double>(v);
        carry = 0;
      }
    }
    buf[2] = static_cast<double>(x.words[offset + 1] + carry);
  }
  buf[1] = static_cast<double>(top);
  buf[0] = static_cast<double>(x.exponent - offset);
}

// buf[1] and buf[2] are the two real bins and later pairs are complex; buf[0] adds the exponents
// and buf[len + 1] multiplies the signed top words.
void plain_mul_transform(int32_t len, const double* stored, double* buf) {
  buf[0] = stored[0] + buf[0];
  buf[1] = stored[1] * buf[1];
  buf[2] = stored[2] * buf[2];
  for (int32_t j = 3; j <= len - 1; j += 2) {
    const double u = stored[j];
    const double v = stored[j + 1];
    const double x = buf[j];
    const double y = buf[j + 1];
    buf[j] = u * x - v * y;
    buf[j + 1] = u * y + v * x;
  }
  buf[len + 1] = stored[len + 1] * buf[len + 1];
}

// Squares in place: the exponent is doubled and each pair becomes x² − y² + 2xy·i.
void plain_square_transform(int32_t len, double* buf) {
  buf[0] = 2.0 * buf[0];
  buf[1] = buf[1] * buf[1];
  buf[2] = buf[2] * buf[2];
  for (int32_t j = 3; j <= len - 1; j += 2) {
    const double x = buf[j];
    const double y = buf[j + 1];
    buf[j] = x * x - y * y;
    buf[j + 1] = 2.0 * x * y;
  }
  buf[len + 1] = buf[len + 1] * buf[len + 1];
}

}  // namespace fastmul_test
