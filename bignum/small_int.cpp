// small_int: multiplication, division and halving by a small integer.
//
// The kernels divide through a reciprocal in double precision. Every value t they truncate
// is a whole number plus one half and stays below radix × m, so it is exact for
// radix × m < 2^52. A true quotient t / d (d the radix or m) then lies at least 0.5 / d away
// from an integer, farther than the relative error (below 2^−52) of the product inv × t
// can reach while m < 2^51 / radix. So the truncation of inv × t is exactly the integer
// quotient, and the truncation of t − q × d exactly the remainder. Conversions from double
// to integer truncate toward zero; the algorithms rely on that.
#include "bignum/small_int.h"

#include <cassert>
#include <cmath>
#include <cstring>

#include "bignum/word_passes.h"

namespace {

// Truncation toward zero of a value below 2^52, kept as a double.
double trunc_whole(double x) { return static_cast<double>(static_cast<int64_t>(x)); }

// Words that a carry needs: carry + 0.5 divided by the radix until it drops to 1 or below.
// 0 for carry 0, 1 for 1 … radix − 1, 2 for radix … radix² − 1, and so on.
int32_t carry_words(double carry, double inv) {
  double t = carry + 0.5;
  int32_t k = 0;
  while (t > 1.0) {
    t = inv * t;
    ++k;
  }
  return k;
}

// Drops carry's lowest base-radix digit, rounding half up.
double drop_digit_rounded(double carry, double inv) { return trunc_whole(carry * inv + 0.5); }

// |m| as a double: −m would overflow int32 for m = −2^31, the double holds 2^31 exactly.
double magnitude_of(int32_t m) { return std::fabs(static_cast<double>(m)); }

}  // namespace

void big_mul_small(int32_t count, int32_t radix, const BigReal& a, int32_t m, BigReal& result) {
  // 1. The sign; m = 0 gives zero words through the kernel.
  const int32_t sign = m > 0 ? a.sign : m < 0 ? -a.sign : 0;
  // 2.–3.
  magnitude_mul_small(count, radix, a, magnitude_of(m), result);
  result.sign = sign;
  if (sign == 0) result.exponent = 0;
}

int32_t big_div_small(int32_t count, int32_t radix, const BigReal& a, int32_t m, BigReal& result) {
  // 1.–2.
  if (m == 0) return -1;
  const int32_t sign = m > 0 ? a.sign : -a.sign;
  // 3. The kernel needs a nonzero dividend.
  if (a.sign == 0) {
    big_set_zero(count, radix, result);
    return 0;
  }
  // 4.
  magnitude_div_small(count, radix, a, magnitude_of(m), result);
  result.sign = sign;
  return 0;
}

void big_halve(int32_t count, int32_t radix, const BigReal& a, BigReal& result) {
  assert(radix % 2 == 0);
  // 1.–2. A first word 1 would halve to 0: it is absorbed into the next word instead.
  const int32_t f = a.words[0] == 1 ? 1 : 0;
  const int32_t sign = a.sign;
  const int32_t exponent = a.exponent - f;
  // 3. Long division by 2, the remainder bit carried down as one radix (eight words at a
  //    time: the radix is even, so the remainder a word passes down is its own parity).
  const int32_t rem = word_passes::halve_words(count - f, radix, a.words, f, result.words, f);
  // 4.–5. The freed last word takes the final half; otherwise that bit is lost.
  if (f == 1) result.words[count - 1] = static_cast<int16_t>(rem == 1 ? radix / 2 : 0);
  result.sign = sign;
  result.exponent = exponent;
}

void magnitude_mul_small(int32_t count, double radix, const BigReal& a, double m, BigReal& result) {
  const int32_t n = count;
  // 1.
  const double inv = 1.0 / radix;
  // 2. Word by word from the bottom; the carry stays below m.
  double carry = 0.0;
  for (int32_t i = n - 1; i >= 0; --i) {
    const double t = a.words[i] * m + carry + 0.5;
    carry = trunc_whole(inv * t);
    result.words[i] = static_cast<int16_t>(t - carry * radix);
  }
  // 3.–4. carry < m ≤ 2^31 < radix³, so k ≤ 3.
  int32_t k = carry_words(carry, inv);
  result.exponent = a.exponent + k;
  if (k == 0) return;
  // 5. The carry alone is longer than the result (counts below 3): it is cut, rounding
  // half up one digit at a time. Rounding radix^n − 1/2 or more up gives radix^n, a 1 and
  // n zeros, which needs one word more: drop one more (zero) digit and raise the exponent.
  if (k > n) {
    while (k > n) {
      carry = drop_digit_rounded(carry, inv);
      --k;
    }
    if (carry_words(carry, inv) > n) {
      carry = drop_digit_rounded(carry, inv);
      result.exponent += 1;
    }
  }
  // 6. Make room for the carry; the lowest k product words are lost.
  std::memmove(result.words + k, result.words, 2 * static_cast<size_t>(n - k));
  // 7. The carry's digits fill the top k words.
  for (int32_t i = k - 1; i >= 0; --i) {
    const double t = carry + 0.5;
    const double q = trunc_whole(inv * t);
    result.words[i] = static_cast<int16_t>(t - q * radix);
    carry = q;
  }
}

void magnitude_div_small(int32_t count, double radix, const BigReal& a, double m, BigReal& result) {
  assert(a.words[0] >= 1);
  const int32_t n = count;
  // 1.
  const double inv = 1.0 / m;
  // 2. Gather leading words until they reach m (t ≥ m); zero words follow the count.
  double t = 0.0;
  int32_t j = 0;
  do {
    t = radix * t;
    ++j;
    if (j <= n) t = t + a.words[j - 1];
  } while (!(t > m - 0.5));
  // 3. The first quotient word, 1 … radix − 1 since the gathered value is below radix × m.
  t = t + 0.5;
  double q = trunc_whole(inv * t);
  double r = trunc_whole(t - q * m);
  result.words[0] = static_cast<int16_t>(q);
  result.exponent = a.exponent - (j - 1);
  // 4. Bring down the remaining words of a. Word s + i is read before word i ≤ s + i is
  // written, so a and result may share storage.
  const int32_t s = j - 1 < n - 1 ? j - 1 : n - 1;
  for (int32_t i = 1; i <= n - s - 1; ++i) {
    t = r * radix + a.words[s + i] + 0.5;
    q = trunc_whole(inv * t);
    r = trunc_whole(t - q * m);
    result.words[i] = static_cast<int16_t>(q);
  }
  // 5. a is used up: zero words come down; the final remainder is dropped.
  for (int32_t i = n - s; i <= n - 1; ++i) {
    t = r * radix + 0.5;
    q = trunc_whole(inv * t);
    r = trunc_whole(t - q * m);
    result.words[i] = static_cast<int16_t>(q);
  }
}
