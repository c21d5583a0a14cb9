// word_passes: carry and borrow passes in blocks of eight 16-bit words (SSE2, which every
// x86-64 processor has).
#include "bignum/word_passes.h"

#include <emmintrin.h>

namespace word_passes {

namespace {

// The operations of a pass. `pair` forms x ∓ y, `generates` marks words that pass on a carry
// whatever they receive, `passes` those that pass on what they receive (sum radix − 1,
// difference 0), and `settle` brings in the carries (lanes of −1 where one arrives) and
// brings each word back into 0 … radix − 1; `step` is the word-by-word form.
struct Add {
  static __m128i pair(__m128i x, __m128i y) { return _mm_add_epi16(x, y); }
  static __m128i generates(__m128i s, __m128i top) { return _mm_cmpgt_epi16(s, top); }
  static __m128i passes(__m128i s, __m128i top) { return _mm_cmpeq_epi16(s, top); }
  static __m128i settle(__m128i s, __m128i carries, __m128i top, __m128i radix) {
    const __m128i v = _mm_sub_epi16(s, carries);
    return _mm_sub_epi16(v, _mm_and_si128(_mm_cmpgt_epi16(v, top), radix));
  }
  static int16_t step(int32_t x, int32_t y, int32_t radix, int32_t& carry) {
    const int32_t v = x + y + carry;
    carry = v >= radix ? 1 : 0;
    return static_cast<int16_t>(v - carry * radix);
  }
};

struct Sub {
  static __m128i pair(__m128i x, __m128i y) { return _mm_sub_epi16(x, y); }
  static __m128i generates(__m128i d, __m128i) { return _mm_cmpgt_epi16(_mm_setzero_si128(), d); }
  static __m128i passes(__m128i d, __m128i) { return _mm_cmpeq_epi16(d, _mm_setzero_si128()); }
  static __m128i settle(__m128i d, __m128i borrows, __m128i, __m128i radix) {
    const __m128i v = _mm_add_epi16(d, borrows);
    return _mm_add_epi16(v, _mm_and_si128(_mm_cmpgt_epi16(_mm_setzero_si128(), v), radix));
  }
  static int16_t step(int32_t x, int32_t y, int32_t radix, int32_t& borrow) {
    const int32_t v = x - y - borrow;
    borrow = v < 0 ? 1 : 0;
    return static_cast<int16_t>(v + borrow * radix);
  }
};

inline __m128i load8(const int16_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

template <class Op>
int32_t pass(int32_t hi, int32_t lo, int32_t radix, int32_t shift, const int16_t* x,
             const int16_t* y, int16_t* z, int32_t carry) {
  const __m128i top = _mm_set1_epi16(static_cast<int16_t>(radix - 1));
  const __m128i r = _mm_set1_epi16(static_cast<int16_t>(radix));
  int32_t i = hi;
  // Blocks i − 7 … i; lane k holds word i − 7 + k.
  for (; i - 7 >= lo; i -= 8) {
    const int32_t b = i - 7;
    const __m128i xv = load8(x + b);
    const __m128i yv = load8(y + (b - shift));
    const __m128i s = Op::pair(xv, yv);
    const __m128i g = Op::generates(s, top);
    if (_mm_movemask_epi8(Op::passes(s, top)) != 0) {
      // A word passes on what it receives: word by word, from the words already read.
      alignas(16) int16_t xs[8];
      alignas(16) int16_t ys[8];
      _mm_store_si128(reinterpret_cast<__m128i*>(xs), xv);
      _mm_store_si128(reinterpret_cast<__m128i*>(ys), yv);
      for (int32_t k = 7; k >= 0; --k) z[b + k] = Op::step(xs[k], ys[k], radix, carry);
      continue;
    }
    // Lane k receives what lane k + 1 generates; the top lane the carry from below.
    const __m128i carries = _mm_insert_epi16(_mm_srli_si128(g, 2), -carry, 7);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(z + b), Op::settle(s, carries, top, r));
    carry = _mm_movemask_epi8(g) & 1;
  }
  for (; i >= lo; --i) z[i] = Op::step(x[i], y[i - shift], radix, carry);
  return carry;
}

}  // namespace

int32_t add_words(int32_t hi, int32_t lo, int32_t radix, int32_t shift, const int16_t* x,
                  const int16_t* y, int16_t* z, int32_t carry) {
  return pass<Add>(hi, lo, radix, shift, x, y, z, carry);
}

int32_t sub_words(int32_t hi, int32_t lo, int32_t radix, int32_t shift, const int16_t* x,
                  const int16_t* y, int16_t* z, int32_t borrow) {
  return pass<Sub>(hi, lo, radix, shift, x, y, z, borrow);
}

int32_t halve_words(int32_t n, int32_t radix, const int16_t* a, int32_t from, int16_t* z,
                    int32_t rem) {
  const __m128i one = _mm_set1_epi16(1);
  const __m128i r = _mm_set1_epi16(static_cast<int16_t>(radix));
  int32_t above = rem;  // the word above the block as it was, or the remainder itself
  int32_t i = 0;
  // Block i … i + 7: each lane's remainder is the parity of the lane before it, the first
  // lane's that of the word above the block; all read before any is written.
  for (; i + 8 <= n; i += 8) {
    const __m128i w = load8(a + from + i);
    const __m128i before = _mm_insert_epi16(_mm_slli_si128(w, 2), above, 0);
    const __m128i carried = _mm_and_si128(_mm_cmpeq_epi16(_mm_and_si128(before, one), one), r);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(z + i),
                     _mm_srli_epi16(_mm_add_epi16(w, carried), 1));
    above = _mm_extract_epi16(w, 7);
  }
  rem = above & 1;
  for (; i < n; ++i) {
    const int32_t w = a[from + i];
    z[i] = static_cast<int16_t>((w + rem * radix) >> 1);
    rem = w & 1;
  }
  return rem;
}

}  // namespace word_passes
