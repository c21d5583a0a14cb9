/*
 * Holds the arithmetic that the reciprocal and square-root Newton drivers share: a starting
 * transform length from the radix, conversions between leading words and a double seed, and the
 * length-doubling rule.
 */
#include "fastmul/newton.h"

int32_t transform_length_for(int32_t radix, int32_t len) {
  int32_t r = 1;
  double v = static_cast<double>(radix);
  do {
    v = v * v;
    r = 2 * r;
  } while (!(v * 0x1p-52 >= 1.0) && r < len);
  return r;
}

double words_to_double(int32_t k, int32_t radix, const int16_t* words) {
  const double inv = 1.0 / static_cast<double>(radix);
  double s = 0.0;
  for (int32_t j = k - 1; j >= 0; --j) s = inv * s + static_cast<double>(words[j]);
  return s;
}

void double_to_words(int32_t k, int32_t radix, double v, int16_t* words) {
  const double r = static_cast<double>(radix);
  for (int32_t i = 0; i < k; ++i) {
    int32_t t = static_cast<int32_t>(v);
    if (t >= radix) {
      t = radix - 1;
      v = r;  // saturates: every following word is radix − 1 as well
    }
    v = (v - static_cast<double>(t)) * r;
    words[i] = static_cast<int16_t>(t);
  }
}

int32_t newton_next_length(int32_t& strict, int32_t d, int32_t len, int32_t f, int32_t g) {
  if (strict * d >= len) {
    strict = 0;
    if (2 * g <= f - 2) d = d / 2;
  } else if (3 * g < f - 2) {
    d = d / 2;
  }
  return 2 * d;
}
