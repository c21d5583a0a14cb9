// reciprocal: reciprocal_seed, reciprocal_step, big_reciprocal.
#include "fastmul/reciprocal.h"

#include <algorithm>
#include <cassert>

#include "bignum/big_real.h"
#include "fastmul/newton.h"
#include "fastmul/transform_mul.h"
#include "store/scratch_store.h"
#include "system/stop_request.h"

void reciprocal_seed(int32_t k, int32_t radix, const BigReal& x, BigReal& y) {
  y.sign = x.sign;
  int32_t e = -x.exponent;
  double v = 1.0 / words_to_double(k, radix, x.words);
  while (v < 1.0) {
    v = static_cast<double>(radix) * v;
    e = e - 1;
  }
  y.exponent = e;
  double_to_words(k, radix, v, y.words);
}

int32_t reciprocal_step(int32_t f, int32_t radix, const BigReal& x, BigReal& y, BigReal& temp,
                        const char* rounded_name, int32_t d, double* buf,
                        const char* transform_name) {
  // 1. y is cut to what one transform of length d carries; the residual needs nh words.
  //    (With a count below h, y has only f words to cut and park.)
  const int32_t h = d / 2 + 1;
  const int32_t nh = std::max(f / 2 + 1, f - h);
  const int32_t kept = std::min(h, f);
  // 2, 3. Round y and park it.
  big_round(f, radix, h, y);
  scratch_write(static_cast<int32_t>(big_bytes(kept)), rounded_name, &y);
  // 4. temp = y × (x's first h words); transform_name keeps y's transform.
  big_mul_short(f, radix, y, x, temp, d, transform_name, buf);
  // A stop request ends the step after any of its products (see sqrt_step).
  if (run_stop_requested()) return 0;
  // 5. temp = 1 − temp.
  big_set_one(f, radix, y);
  big_sub(f, radix, y, temp, temp);
  // 6. y = (x from word h on) × y: the second half of x's f words.
  big_mul_stored(f, radix, transform_name, h, x, y, d, buf);
  if (run_stop_requested()) return 0;
  // 7. temp = e = 1 − x·y.
  big_sub(nh, radix, temp, y, temp);
  // 8. Whole words by which e lies below 1.
  const int32_t accuracy = (temp.sign == 0) ? d + 1 : -temp.exponent;
  // 9. temp = e × y, nh words; its words from nh on are cleared so that a zero or
  //    low-accuracy correction never adds what the record held before.
  big_mul_stored(nh, radix, transform_name, 0, temp, temp, d, buf);
  if (run_stop_requested()) return 0;
  big_clear_tail(f, nh, temp);
  // 10. The rounded y back.
  big_set_zero(f, radix, y);
  scratch_read(static_cast<int32_t>(big_bytes(kept)), rounded_name, &y);
  // 11. y = y + y·e.
  big_add(f, radix, y, temp, y);
  return accuracy;
}

int32_t big_reciprocal(int32_t count, int32_t radix, const BigReal& x, BigReal& y, BigReal& temp,
                       int32_t len, double* buf) {
  assert(count >= 2 && count <= len + 2);  // one word cannot hold the residual 1 − x·y
  assert(&x != &y && &x != &temp && &y != &temp);
  if (x.sign == 0) return -1;
  int32_t d = transform_length_for(radix, len);
  reciprocal_seed(std::min(d + 2, count), radix, x, y);
  int32_t strict = 8;
  // A failed scratch store makes every later step meaningless and could make the accuracy
  // test repeat a step for ever: stop and leave the failure to the caller.
  while (d <= len && !scratch_failed()) {
    const int32_t f = std::min(d + 2, count);
    const int32_t g = reciprocal_step(f, radix, x, y, temp, "i3.dat", d, buf, "i1.dat");
    d = newton_next_length(strict, d, len, f, g);
  }
  return 0;
}
