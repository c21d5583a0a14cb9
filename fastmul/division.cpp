// division: big_divide.
#include "fastmul/division.h"

#include <algorithm>
#include <cassert>

#include "bignum/small_int.h"
#include "fastmul/reciprocal.h"
#include "fastmul/transform_mul.h"
#include "store/scratch_store.h"
#include "system/stop_request.h"

namespace {

inline int32_t number_bytes(int32_t words) { return static_cast<int32_t>(big_bytes(words)); }

}  // namespace

int32_t big_divide(int32_t count, int32_t radix, BigReal& a, BigReal& b, BigReal& t, int32_t len,
                   double* buf) {
  assert(len >= 8 && count >= 4 && count <= len + 2);
  assert(&a != &b && &a != &t && &b != &t);
  if (b.sign == 0) return -1;
  // h: the words one transform of length len carries; nh: the words of the products whose
  // first words lie half the count below the quotient's (as in the reciprocal's step).
  const int32_t half = len / 2;
  const int32_t h = half + 1;
  const int32_t nh = std::max(count / 2 + 1, count - h);
  const int32_t y_words = std::min(count, half + 2);
  // q0 keeps one word more than a transform carries, so that y's error, not q0's cut, sets
  // the residual's size; that word's share of b·q0 is a small multiple of b.
  const int32_t q0_words = std::min(count, h + 1);
  const int32_t q0_high = std::min(count, h);
  // 1. The dividend is parked; a serves the reciprocal as its temporary.
  scratch_write(number_bytes(count), "i4.dat", &a);
  // 2. t = y = 1/b to y_words words, good to about half of them.
  big_reciprocal(y_words, radix, b, t, a, half, buf);
  if (run_stop_requested() || scratch_failed()) return 0;
  scratch_read(number_bytes(count), "i4.dat", &a);
  // 3. t = q0 = y·a, q0_words words; "i1.dat" keeps y's transform.
  big_mul_short(q0_words, radix, t, a, t, len, "i1.dat", buf);
  if (run_stop_requested()) return 0;
  big_clear_tail(count, q0_words, t);
  scratch_write(number_bytes(q0_words), "i3.dat", &t);
  const int32_t extra = q0_words > q0_high ? t.sign * t.words[q0_high] : 0;
  const int32_t extra_exponent = t.exponent - q0_high;
  // 4. a = b·q0 over count words: b's first h words times q0's first h words through one
  //    transform, b's words from h on against q0's stored transform ("i2.dat"), as the
  //    reciprocal's residual is formed, and b times q0's extra word.
  big_mul_short(count, radix, t, b, a, len, "i2.dat", buf);
  if (run_stop_requested()) return 0;
  if (count > h) {
    big_mul_stored(count, radix, "i2.dat", h, b, t, len, buf);
    if (run_stop_requested()) return 0;
    big_add(count, radix, a, t, a);
  }
  if (extra != 0) {
    big_mul_small(count, radix, b, extra, t);
    t.exponent += extra_exponent;
    big_add(count, radix, a, t, a);
  }
  // 5. b = e = dividend − b·q0, about half the words below the dividend.
  scratch_read(number_bytes(count), "i4.dat", &b);
  big_sub(count, radix, b, a, b);
  // 6. t = y·e, nh words, from y's stored transform; its later words cleared so that a zero
  //    correction adds nothing stale.
  big_mul_stored(nh, radix, "i1.dat", 0, b, t, len, buf);
  if (run_stop_requested()) return 0;
  big_clear_tail(count, nh, t);
  // 7. a = q0 + y·e.
  big_set_zero(count, radix, a);
  scratch_read(number_bytes(q0_words), "i3.dat", &a);
  big_add(count, radix, a, t, a);
  return 0;
}
