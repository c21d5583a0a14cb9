// square_root: sqrt_seed, sqrt_step, big_sqrt.
#include "fastmul/square_root.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "bignum/big_real.h"
#include "bignum/small_int.h"
#include "fastmul/newton.h"
#include "fastmul/reciprocal.h"
#include "fastmul/transform_mul.h"
#include "store/scratch_store.h"
#include "system/stop_request.h"

void sqrt_seed(int32_t k, int32_t radix, const BigReal& x, BigReal& r, BigReal& s) {
  const double rd = static_cast<double>(radix);
  // 1-3. x = v · radix^e with e even, so that √x = √v · radix^(e/2).
  r.sign = 1;
  s.sign = 1;
  int32_t e = x.exponent;
  double v = words_to_double(k, radix, x.words);
  if (e % 2 != 0) {
    e = e - 1;
    v = rd * v;
  }
  e = e / 2;
  // 4-6. The root; normalised so that its first word is at least 1.
  v = std::sqrt(v);
  if (v < 1.0) {
    e = e - 1;
    v = rd * v;
  }
  r.exponent = e;
  double_to_words(k, radix, v, r.words);
  // 7, 8. The reciprocal root from the same double.
  e = -e;
  v = 1.0 / v;
  while (v < 1.0) {
    v = rd * v;
    e = e - 1;
  }
  s.exponent = e;
  double_to_words(k, radix, v, s.words);
}

namespace {

inline int32_t transform_bytes(int32_t len) {
  return (len + 2) * static_cast<int32_t>(sizeof(double));
}

inline int32_t number_bytes(int32_t words) { return static_cast<int32_t>(big_bytes(words)); }

}  // namespace

int32_t sqrt_step(int32_t f, int32_t radix, const BigReal& x, BigReal& r, BigReal& s,
                  const char* recip_name, const char* root_name, int32_t d, double* buf,
                  const char* transform_name, int32_t& cached_len) {
  // 1. m: the transform length of s's square; h: the words of the rounded r (and new s);
  //    nh: the length of the products that concern s.
  int32_t m = d / 2;
  const int32_t h = m + 1;
  if (m < 2) m = 2;
  const int32_t nh = std::max(f / 2 + 1, f - h);
  // With f = d + 2, wide = nh. With a count below d + 2, f can fall below 2h, nh below h
  // and r has only f words: the product r·s² is then formed to wide words so that the
  // transform it leaves, reused for r², holds every word of the rounded r.
  const int32_t s_kept = std::min(m / 2 + 1, nh);
  const int32_t r_kept = std::min(h, f);
  const int32_t wide = std::max(nh, r_kept);
  // 2. s enters rounded to what a transform of length m carries, and is parked. Its words
  //    from nh on are not part of it (only a wide square could read them).
  big_clear_tail(f, nh, s);
  big_round(nh, radix, m / 2 + 1, s);
  scratch_write(number_bytes(s_kept), recip_name, &s);
  // 3. s = s², from the stored transform when the last step left s's at length m.
  if (cached_len == m) {
    scratch_read(transform_bytes(m), transform_name, buf);
    big_square_buffer(wide, radix, buf, s, m);
  } else {
    big_square_short(wide, radix, s, s, m, buf);
  }
  // A stop request ends the step after any of its products: the long linear passes after
  // them would only delay the end of a run that is being abandoned.
  if (run_stop_requested()) return 0;
  // 4. r rounded to h words and parked.
  big_round(f, radix, h, r);
  scratch_write(number_bytes(r_kept), root_name, &r);
  // 5. r = r·s²; transform_name now holds the rounded r's transform of length d.
  big_mul_short(wide, radix, r, s, r, d, transform_name, buf);
  if (run_stop_requested()) return 0;
  // 6. s back.
  big_set_zero(nh, radix, s);
  scratch_read(number_bytes(s_kept), recip_name, &s);
  // 7, 8. s = s + (s − r·s²) = s·(2 − r·s), rounded to h words and parked.
  big_sub(nh, radix, s, r, r);
  big_add(nh, radix, s, r, s);
  big_round(nh, radix, h, s);
  scratch_write(number_bytes(nh), recip_name, &s);
  // 10. r = r², from the rounded r's transform of step 5.
  scratch_read(transform_bytes(d), transform_name, buf);
  big_square_buffer(f, radix, buf, r, d);
  if (run_stop_requested()) return 0;
  // 11. r = x − r², the residual.
  big_sub(f, radix, x, r, r);
  // 12. Whole words by which the residual lies below x.
  int32_t accuracy = d + 1;
  if (r.sign != 0) {
    accuracy = x.exponent - r.exponent;
    if (x.words[0] > r.words[0]) accuracy = accuracy + 1;
  }
  // 13, 14. s = s·(x − r²)/2, nh words; transform_name keeps the new s's transform.
  big_mul_short(nh, radix, s, r, s, d, transform_name, buf);
  if (run_stop_requested()) return 0;
  cached_len = d;
  big_halve(nh, radix, s, s);
  // The correction's words from nh on are cleared so that a zero or low-accuracy
  // correction never adds what the record held before.
  big_clear_tail(f, nh, s);
  // 15, 16. r = r + s·(x − r²)/2 over f words.
  big_set_zero(f, radix, r);
  scratch_read(number_bytes(r_kept), root_name, &r);
  big_add(f, radix, r, s, r);
  // 17. The new reciprocal root back.
  scratch_read(number_bytes(nh), recip_name, &s);
  return accuracy;
}

int32_t big_sqrt(int32_t count, int32_t radix, const BigReal& x, BigReal& r, BigReal& s,
                 int32_t len, double* buf) {
  assert(count >= 2 && count <= len + 2);
  assert(&x != &r && &x != &s && &r != &s);
  if (x.sign < 0) return -1;
  if (x.sign == 0) {
    big_set_zero(count, radix, r);
    return 0;
  }
  int32_t d = transform_length_for(radix, len);
  sqrt_seed(std::min(d + 2, count), radix, x, r, s);
  int32_t cached_len = 0;
  int32_t strict = 8;
  // A failed scratch store makes every later step meaningless and could make the accuracy
  // test repeat a step for ever: stop and leave the failure to the caller.
  while (d <= len && !scratch_failed()) {
    const int32_t f = std::min(d + 2, count);
    const int32_t g =
        sqrt_step(f, radix, x, r, s, "i3.dat", "i4.dat", d, buf, "i1.dat", cached_len);
    d = newton_next_length(strict, d, len, f, g);
  }
  return 0;
}
