// transform_buffer: big_to_buffer, buffer_to_big.
#include "fastmul/transform_buffer.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <emmintrin.h>

#include "bignum/spread.h"
#include "fastmul/carry_release.h"
#include "store/scratch_store.h"
#include "system/stop_request.h"
#include "system/work_pool.h"

namespace {

// Below this transform length a load runs on the calling thread alone: waking the pool's
// workers costs about what loading 2^16 elements takes. Above it, four parts per thread, so
// that a thread the system holds back delays only a small part.
constexpr int32_t kParallelLoad = 1 << 16;
constexpr int32_t kPartsPerThread = 4;

// Element j of a load (3 ≤ j ≤ cnt) holds word j − 1 of the loaded part, w[j − 1].
// The carry that element j receives from element j + 1: a word of radix/2 or more lends 1
// whatever it receives, one below radix/2 − 1 lends nothing, and one of exactly radix/2 − 1
// lends what it receives. So the first word below j that is not radix/2 − 1 decides, and
// past the last loaded word the carry is 0. Usually one look.
int32_t carry_into(const int16_t* w, int32_t j, int32_t cnt, int32_t half) {
  for (int32_t k = j + 1; k <= cnt; ++k) {
    const int32_t v = w[k - 1];
    if (v != half - 1) return v >= half ? 1 : 0;
  }
  return 0;
}

// A share of a load: a part of the zero padding and a part of the balanced words, so that
// the parts run on different threads and give the elements of the one loop from the bottom.
struct LoadShare {
  const int16_t* w;  // the loaded part's words
  double* buf;
  int32_t radix;
  int32_t len;
  int32_t cnt;
  int32_t parts;
};

// Start of part i of the range first … last (exclusive end) cut into parts pieces.
int32_t part_start(int32_t first, int32_t last, int32_t i, int32_t parts) {
  return first + static_cast<int32_t>(bignum_part_start(last - first, i, parts));
}

// Elements j … j + 7 of a load from words w[j − 1 … j + 6] into out[0 … 7], given the carry
// that element j + 7 receives; returns the carry that element j − 1 receives. With no word at radix/2 − 1 among
// them, element k receives exactly what the word of element k + 1 generates (1 when it is
// radix/2 or more), so all eight are formed at once; with one, they go one by one.
int32_t load_eight(const int16_t* w, int32_t j, int32_t radix, int32_t carry, double* out) {
  const int32_t half = radix / 2;
  const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(w + j - 1));
  const __m128i below_half = _mm_set1_epi16(static_cast<int16_t>(half - 1));
  if (_mm_movemask_epi8(_mm_cmpeq_epi16(words, below_half)) != 0) {
    for (int32_t k = j + 7; k >= j; --k) {
      const int32_t v = w[k - 1] + carry;
      carry = v >= half ? 1 : 0;
      out[k - j] = static_cast<double>(v - carry * radix);
    }
    return carry;
  }
  // Lane k is element j + k; it receives what lane k + 1 generates, lane 7 the carry given.
  const __m128i generates = _mm_cmpgt_epi16(words, below_half);
  const __m128i carries = _mm_insert_epi16(_mm_srli_si128(generates, 2), -carry, 7);
  const __m128i v = _mm_sub_epi16(words, carries);
  const __m128i lends = _mm_cmpgt_epi16(v, below_half);
  const __m128i balanced =
      _mm_sub_epi16(v, _mm_and_si128(lends, _mm_set1_epi16(static_cast<int16_t>(radix))));
  const __m128i low = _mm_srai_epi32(_mm_unpacklo_epi16(balanced, balanced), 16);
  const __m128i high = _mm_srai_epi32(_mm_unpackhi_epi16(balanced, balanced), 16);
  _mm_storeu_pd(out, _mm_cvtepi32_pd(low));
  _mm_storeu_pd(out + 2, _mm_cvtepi32_pd(_mm_shuffle_epi32(low, 0xEE)));
  _mm_storeu_pd(out + 4, _mm_cvtepi32_pd(high));
  _mm_storeu_pd(out + 6, _mm_cvtepi32_pd(_mm_shuffle_epi32(high, 0xEE)));
  return _mm_movemask_epi8(generates) & 1;
}

// Elements lo … hi (1 ≤ lo ≤ hi) of a load into out[0 … hi − lo]: zeros past the loaded
// words, balanced words below; elements 1 and 2 come out balanced too (the caller writes their
// true values).
void load_elements(const LoadShare& s, int32_t lo, int32_t hi, double* out) {
  const int32_t top = std::min(hi, s.cnt);
  for (int32_t e = hi; e > top && e >= lo; --e) out[e - lo] = 0.0;
  if (top < lo) return;
  const int32_t half = s.radix / 2;
  int32_t carry = carry_into(s.w, top, s.cnt, half);
  int32_t e = top;
  for (; e - 7 >= lo; e -= 8) carry = load_eight(s.w, e - 7, s.radix, carry, out + (e - 7 - lo));
  for (; e >= lo; --e) {
    const int32_t v = s.w[e - 1] + carry;
    carry = v >= half ? 1 : 0;
    out[e - lo] = static_cast<double>(v - carry * s.radix);
  }
}

void load_part(const LoadShare& s, int32_t i) {
  // 3. Zeros in elements cnt + 1 … len.
  const int32_t z0 = part_start(s.cnt + 1, s.len + 1, i, s.parts);
  const int32_t z1 = part_start(s.cnt + 1, s.len + 1, i + 1, s.parts);
  std::fill(s.buf + z0, s.buf + z1, 0.0);
  // 4. Balanced words in elements hi … lo, from the bottom up with the carry that element
  //    hi receives: a word of radix/2 or more becomes negative and lends one to the word
  //    above. Eight at a time, then without a branch: on digits the test is a coin toss that
  //    a branch would mispredict.
  if (s.cnt < 3) return;
  const int32_t lo = part_start(3, s.cnt + 1, i, s.parts);
  const int32_t hi = part_start(3, s.cnt + 1, i + 1, s.parts) - 1;
  if (lo <= hi) load_elements(s, lo, hi, s.buf + lo);
}

}  // namespace

void big_to_buffer(int32_t count, int32_t radix, int32_t len, int32_t offset, const BigReal& x,
                   double* buf) {
  if (run_stop_requested()) return;
  assert(len >= 2 && (len & (len - 1)) == 0);
  // 1. The loaded part: cnt words from word offset.
  int32_t top = 0;
  int32_t cnt = 0;
  if (offset < count) {
    top = x.words[offset];
    cnt = std::min(len / 2 + 1, count - offset);
  }
  // 2. The lead slot carries the sign and the exact first word.
  buf[len + 1] = static_cast<double>(x.sign * top);
  // 3, 4. Zero padding and balanced words, in parts over the worker pool for long loads.
  const LoadShare share{cnt > 0 ? x.words + offset : x.words, buf, radix, len, cnt,
                        len >= kParallelLoad ? kPartsPerThread * work_pool_threads() : 1};
  parallel_for(share.parts, [&share](int i) { load_part(share, i); });
  //    The second word takes the last carry unbalanced, so the first word stays the exact
  //    leading digit that the lead slot repeats.
  if (cnt > 1) {
    buf[2] = static_cast<double>(x.words[offset + 1] + carry_into(share.w, 2, cnt, radix / 2));
  }
  // 5, 6. First word and exponent slot.
  buf[1] = static_cast<double>(top);
  buf[0] = static_cast<double>(x.exponent - offset);
}

namespace {

// Conversion to an integer with truncation toward zero. 64 bits, so that no value the
// transform can produce is out of range.
inline int64_t trunc_int(double v) { return static_cast<int64_t>(v); }

}  // namespace

void buffer_to_big(int32_t count, int32_t radix, int32_t len, double* buf, BigReal& out) {
  if (run_stop_requested()) return;
  const double r = static_cast<double>(radix);
  const double scale = 2.0 / static_cast<double>(len);
  const double inv = 1.0 / r;
  const double inv2 = inv * inv;
  int16_t* const word = out.words;

  // 1, 2. The signed leading term; it needs two words when it reaches the radix.
  const double lead = buf[len + 1];
  const double alead = std::fabs(lead);
  int32_t shift = (alead + 0.5 >= r) ? 1 : 0;

  // 3. The cyclic convolution added c_len onto c_0, and c_0 = |lead| exactly: take it out
  //    again. Elements 1 … len + 1 now hold (len/2) · c_0 … c_len.
  const double f = (static_cast<double>(len) * 0.5) * alead;
  buf[len + 1] = buf[1] - f;
  buf[1] = f;

  // 4. Word k (1 ≤ k < top) takes element k + 1 − shift; words past the last term are 0.
  int32_t top = count;
  if (len + 1 + shift < count) {
    top = len + 1 + shift;
    for (int32_t k = top; k < count; ++k) word[k] = 0;
  }

  // 5. The terms below the last kept word, in units of word top, down to the weight 2^−52.
  double sum = 0.0;
  double weight = 1.0;
  for (int32_t e = top + 1 - shift; e <= len + 1; ++e) {
    sum = sum + weight * buf[e];
    weight = weight * inv;
    if (weight < 0x1p-52) break;
  }

  // 6. The tail, rounded to nearest, becomes the first carry: c0 into the last kept word,
  //    c1 one word above it. x is the carry in units of radix², and subtracting 1 from its
  //    truncation keeps x − c1 positive, so the truncations act as floors for the negative
  //    values that balanced words produce.
  double x = (scale * sum + 0.5) * inv2;
  const int64_t c1 = trunc_int(x) - 1;
  const int64_t c0 = trunc_int((x - static_cast<double>(c1)) * r + 0.5);

  // 7. Two-level carry release, from the last kept word up to word 1: the scaled term plus
  //    its carry, v, is rounded to floor(v + 0.5) = c1'·radix² + t·radix + word. Word k
  //    takes element k + 1 − shift. carry_release cuts the words into chains that run side
  //    by side and checks each guessed start exactly, so the words are those of the plain
  //    loop.
  const CarryPair carry =
      carry_release(top - 1, radix, scale, buf + 1 - shift, CarryPair{c0, c1}, word,
                    carry_layout_for(top - 1));

  // 8, 9. Word 0: the leading term (unless it went one word up) plus what is carried in.
  x = r * static_cast<double>(carry.c1) + static_cast<double>(carry.c0) + 0.5;
  if (shift == 0) x = scale * buf[1] + x;
  const int64_t hi = trunc_int(x * inv);
  word[0] = static_cast<int16_t>(trunc_int(x - r * static_cast<double>(hi)));

  // 10. A carry out of word 0 moves every word one place down; the last one is dropped.
  if (hi > 0) {
    for (int32_t k = count - 1; k >= 1; --k) word[k] = word[k - 1];
    word[0] = static_cast<int16_t>(hi);
    shift = shift + 1;
  }

  // 11. exponent = floor(shift + slot + 0.5): the slot rounded to the nearest integer.
  x = static_cast<double>(shift) + buf[0] + 0.5;
  const int64_t e1 = trunc_int(x) - 1;
  out.exponent = static_cast<int32_t>(e1 + trunc_int(x - static_cast<double>(e1)));

  // 12. Sign from the leading term; a zero first word means a zero product.
  out.sign = (lead > 0.5) ? 1 : -1;
  if (word[0] == 0) {
    out.sign = 0;
    out.exponent = 0;
  }
}
