// word_passes: carry and borrow passes in blocks of eight 16-bit words (SSE2, which every
// x86-64 processor has).
#include "bignum/word_passes.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "bignum/spread.h"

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

// 8-bit masks with their bit order reversed.
constexpr std::array<uint8_t, 256> kReversed = [] {
  std::array<uint8_t, 256> t{};
  for (int v = 0; v < 256; ++v) {
    for (int k = 0; k < 8; ++k) {
      if ((v >> k) & 1) t[v] |= static_cast<uint8_t>(1 << (7 - k));
    }
  }
  return t;
}();

// The carries into the lanes of a block (−1 where one arrives) from the lanes that generate
// (g) and pass on (p) a carry and the carry into lane 7 from below; carry becomes the carry
// out of lane 0. With the lanes as bits in order of significance (bit i for lane 7 − i), the
// carry into bit i is G_{i−1} | (P_{i−1} & c_{i−1}), which is binary addition: the generated
// carries, moved up one bit, plus the passing bits ripple through every run of passing bits,
// and the bits that (G << 1 | c) + P changes against P are the carries (no bit both generates
// and passes). Bit 8 of the sum is the carry out.
inline __m128i lookahead(__m128i g, __m128i p, int32_t& carry) {
  const int m = _mm_movemask_epi8(_mm_packs_epi16(g, p));
  const int gen = kReversed[m & 0xFF];
  const int pass = kReversed[(m >> 8) & 0xFF];
  const int sum = ((gen << 1) | carry) + pass;
  carry = (sum >> 8) & 1;
  const __m128i lane_bits = _mm_setr_epi16(1, 2, 4, 8, 16, 32, 64, 128);
  const __m128i in = _mm_and_si128(_mm_set1_epi16(kReversed[(sum ^ pass) & 0xFF]), lane_bits);
  return _mm_cmpeq_epi16(in, lane_bits);
}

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
    const __m128i p = Op::passes(s, top);
    __m128i carries;
    if (_mm_movemask_epi8(p) == 0) {
      // Lane k receives what lane k + 1 generates; the top lane the carry from below.
      carries = _mm_insert_epi16(_mm_srli_si128(g, 2), -carry, 7);
      carry = _mm_movemask_epi8(g) & 1;
    } else {
      carries = lookahead(g, p, carry);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(z + b), Op::settle(s, carries, top, r));
  }
  for (; i >= lo; --i) z[i] = Op::step(x[i], y[i - shift], radix, carry);
  return carry;
}

// The carry (borrow) into a stretch of z that was formed without it: adds (takes) one at word
// hi, running on through words of radix − 1 (0); returns 1 when it leaves word lo as well.
// The stretch's sum with the carry is its sum without it plus one, and both carries out
// cannot be 1 (a sum with a carry out is at most twice the stretch's top less two), so the
// carry out is the one without it, or 1 when this runs through.
struct AddCarry {
  static int32_t bring_in(int16_t* z, int32_t hi, int32_t lo, int32_t radix) {
    for (int32_t i = hi; i >= lo; --i) {
      if (z[i] != radix - 1) {
        ++z[i];
        return 0;
      }
      z[i] = 0;
    }
    return 1;
  }
};

struct SubBorrow {
  static int32_t bring_in(int16_t* z, int32_t hi, int32_t lo, int32_t radix) {
    for (int32_t i = hi; i >= lo; --i) {
      if (z[i] != 0) {
        --z[i];
        return 0;
      }
      z[i] = static_cast<int16_t>(radix - 1);
    }
    return 1;
  }
};

// Words per part of a pass spread over threads: a part is worth waking a thread for. A part of
// 2^16 words (128 KiB, some tens of microseconds) is many times what handing it to a polling
// worker costs, so from 1,048,576 digits on (2^18 words) the passes of a run are shared.
constexpr long kMinPartWords = 1L << 16;
constexpr int kMaxParts = 64;

// True when [a, a + n) and [b, b + n) of int16 words share no word.
bool apart(const int16_t* a, const int16_t* b, int32_t n) {
  const auto p = reinterpret_cast<uintptr_t>(a), q = reinterpret_cast<uintptr_t>(b);
  const uintptr_t bytes = static_cast<uintptr_t>(n) * sizeof(int16_t);
  return p + bytes <= q || q + bytes <= p;
}

// The pass in parts (words hi … lo cut into stretches) run side by side: each stretch without
// a carry in, the lowest with the true one; then, from the lowest stretch up, the carry out of
// each goes into the one above (usually a single word). The words are those of one pass. Parts
// run at the same time only when no stretch writes a word that another reads: z is x itself or
// apart from it, and y itself unmoved or apart from it; otherwise one pass.
template <class Op, class Carry>
int32_t spread_pass(int32_t hi, int32_t lo, int32_t radix, int32_t shift, const int16_t* x,
                    const int16_t* y, int16_t* z, int32_t carry) {
  const int32_t n = hi - lo + 1;
  const int parts = std::min(bignum_spread_parts(n, kMinPartWords), kMaxParts);
  const bool independent = (z == x || apart(z + lo, x + lo, n)) &&
                           ((z == y && shift == 0) || apart(z + lo, y + lo - shift, n));
  if (parts <= 1 || !independent) return pass<Op>(hi, lo, radix, shift, x, y, z, carry);
  // Stretch p: words top(p) … top(p + 1) + 1, p = 0 the lowest (the highest indices).
  const auto top = [=](int p) {
    return hi - static_cast<int32_t>(bignum_part_start(n, p, parts));
  };
  int32_t out[kMaxParts];
  bignum_spread(parts, [&](int p) {
    out[p] = pass<Op>(top(p), top(p + 1) + 1, radix, shift, x, y, z, p == 0 ? carry : 0);
  });
  carry = out[0];
  for (int p = 1; p < parts; ++p) {
    carry = carry != 0 ? out[p] | Carry::bring_in(z, top(p), top(p + 1) + 1, radix) : out[p];
  }
  return carry;
}

}  // namespace

int32_t add_words(int32_t hi, int32_t lo, int32_t radix, int32_t shift, const int16_t* x,
                  const int16_t* y, int16_t* z, int32_t carry) {
  return spread_pass<Add, AddCarry>(hi, lo, radix, shift, x, y, z, carry);
}

int32_t sub_words(int32_t hi, int32_t lo, int32_t radix, int32_t shift, const int16_t* x,
                  const int16_t* y, int16_t* z, int32_t borrow) {
  return spread_pass<Sub, SubBorrow>(hi, lo, radix, shift, x, y, z, borrow);
}

namespace {

// Halving of words 0 … n − 1 of a into z, above being the word above them (or just its
// parity, or the remainder from above).
int32_t halve_stretch(int32_t n, int32_t radix, const int16_t* a, int16_t* z, int32_t above) {
  const __m128i one = _mm_set1_epi16(1);
  const __m128i r = _mm_set1_epi16(static_cast<int16_t>(radix));
  int32_t i = 0;
  // Block i … i + 7: each lane's remainder is the parity of the lane before it, the first
  // lane's that of the word above the block; all read before any is written.
  for (; i + 8 <= n; i += 8) {
    const __m128i w = load8(a + i);
    const __m128i before = _mm_insert_epi16(_mm_slli_si128(w, 2), above, 0);
    const __m128i carried = _mm_and_si128(_mm_cmpeq_epi16(_mm_and_si128(before, one), one), r);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(z + i),
                     _mm_srli_epi16(_mm_add_epi16(w, carried), 1));
    above = _mm_extract_epi16(w, 7);
  }
  int32_t rem = above & 1;
  for (; i < n; ++i) {
    const int32_t w = a[i];
    z[i] = static_cast<int16_t>((w + rem * radix) >> 1);
    rem = w & 1;
  }
  return rem;
}

}  // namespace

int32_t halve_words(int32_t n, int32_t radix, const int16_t* a, int32_t from, int16_t* z,
                    int32_t rem) {
  const int16_t* x = a + from;
  // Stretches side by side only where no stretch writes a word another reads: z is x itself
  // or apart from it. Each stretch takes the parity of the word above it, read before any
  // stretch writes.
  const int parts = std::min(bignum_spread_parts(n, kMinPartWords), kMaxParts);
  if (parts <= 1 || !(z == x || apart(z, x, n))) return halve_stretch(n, radix, x, z, rem);
  const auto start = [=](int p) { return static_cast<int32_t>(bignum_part_start(n, p, parts)); };
  int32_t above[kMaxParts];
  above[0] = rem;
  for (int p = 1; p < parts; ++p) above[p] = x[start(p) - 1] & 1;
  int32_t last = 0;
  bignum_spread(parts, [&](int p) {
    const int32_t b = start(p);
    const int32_t out = halve_stretch(start(p + 1) - b, radix, x + b, z + b, above[p]);
    if (p == parts - 1) last = out;
  });
  return last;
}

namespace {

// The first i in 0 … n − 1 at which x[i] and the word of y (y[i], or 0 when y is null) differ.
int32_t first_unequal(int32_t n, const int16_t* x, const int16_t* y) {
  int32_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m128i other = y != nullptr ? load8(y + i) : _mm_setzero_si128();
    const int same = _mm_movemask_epi8(_mm_cmpeq_epi16(load8(x + i), other));
    if (same != 0xFFFF) return i + __builtin_ctz(~same & 0xFFFF) / 2;
  }
  while (i < n && x[i] == (y != nullptr ? y[i] : 0)) ++i;
  return i;
}

}  // namespace

int32_t first_difference(int32_t n, const int16_t* x, const int16_t* y) {
  return first_unequal(n, x, y);
}

int32_t first_nonzero(int32_t n, const int16_t* x) { return first_unequal(n, x, nullptr); }

}  // namespace word_passes
