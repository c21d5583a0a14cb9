// transform_mul: big_mul_short, big_mul_stored, big_square_short, big_square_buffer, big_mul.
#include "fastmul/transform_mul.h"

#include <algorithm>
#include <cassert>

#include "bignum/big_real.h"
#include "fastmul/pointwise.h"
#include "fastmul/second_buffer.h"
#include "fastmul/work_meter.h"
#include "fft/reversed_real_fft.h"
#include "store/scratch_store.h"
#include "system/stop_request.h"
#include "system/work_pool.h"

namespace {

// The transform runs on the len doubles after the exponent slot, its spectrum in bit-reversed
// order (fft/reversed_real_fft.h): factors are loaded in natural order, the forward passes run
// in transposed order, and the backward transform takes the bit-reversed spectrum as it is, so
// no value travels through a permutation. A transform that is parked goes through whole; one
// that goes on into a product stops before its real-data step, which the product's sweep takes
// together with the pointwise step and the backward real-data step (pointwise.h), and the
// backward transform ends with the tail. Each is a stage of the product: it does nothing once
// a stop is requested, and counts its length on the work meter.
inline void forward(int32_t len, double* buf) {
  if (run_stop_requested()) return;
  reversed_real_fft(len, 1, buf + 1);
  work_meter_count(len);
}
inline void forward_head(int32_t len, double* buf) {
  if (run_stop_requested()) return;
  reversed_real_fft_head(len, buf + 1);
  work_meter_count(len);
}
inline void backward_tail(int32_t len, double* buf) {
  if (run_stop_requested()) return;
  reversed_real_fft_tail(len, buf + 1);
  work_meter_count(len);
}

// Parks the whole buffer, exponent and lead slots included.
inline void park_transform(int32_t len, const char* name, const double* buf) {
  scratch_write((len + 2) * static_cast<int32_t>(sizeof(double)), name, buf);
}

// One factor of a pair (forward_pair): the part of x from its word offset, loaded into buf and
// sent through the whole forward transform (whole) or its head.
struct Factor {
  const BigReal& x;
  int32_t offset;
  bool whole;
  double* buf;
};

// Both factors loaded and sent forward at once, one per thread, each in a buffer of its own:
// the same bits as one after the other, since every transform inside an item runs on that
// item's thread alone (work_pool.h). Both are loaded before the caller writes any result. The
// work meter hears of both on the calling thread, as its watcher expects.
void forward_pair(int32_t count, int32_t radix, int32_t len, const Factor& first,
                  const Factor& second) {
  const Factor* const factors[2] = {&first, &second};
  parallel_for(2, [&](int i) {
    const Factor& f = *factors[i];
    big_to_buffer(count, radix, len, f.offset, f.x, f.buf);
    if (run_stop_requested()) return;
    if (f.whole) {
      reversed_real_fft(len, 1, f.buf + 1);
    } else {
      reversed_real_fft_head(len, f.buf + 1);
    }
  });
  if (!run_stop_requested()) work_meter_count(2 * int64_t{len});
}

// Index of x's first nonzero word at or after from, count when there is none.
int32_t first_nonzero(int32_t count, const BigReal& x, int32_t from) {
  while (from < count && x.words[from] == 0) ++from;
  return from;
}

}  // namespace

void big_clear_tail(int32_t count, int32_t from, BigReal& x) {
  for (int32_t k = from; k < count; ++k) x.words[k] = 0;
}

void big_mul_short(int32_t count, int32_t radix, const BigReal& a, const BigReal& b, BigReal& out,
                   int32_t len, const char* name, double* buf) {
  if (double* const other = second_buffer_for(len)) {
    forward_pair(count, radix, len, Factor{a, 0, true, buf}, Factor{b, 0, false, other});
    park_transform(len, name, buf);
    mul_buffer_steps(len, buf, true, other);
    backward_tail(len, other);
    buffer_to_big(count, radix, len, other, out);
    return;
  }
  big_to_buffer(count, radix, len, 0, a, buf);
  forward(len, buf);
  park_transform(len, name, buf);
  big_to_buffer(count, radix, len, 0, b, buf);
  forward_head(len, buf);
  mul_stored_steps(len, name, true, buf);
  backward_tail(len, buf);
  buffer_to_big(count, radix, len, buf, out);
}

void big_mul_stored(int32_t count, int32_t radix, const char* name, int32_t offset,
                    const BigReal& x, BigReal& out, int32_t len, double* buf) {
  big_to_buffer(count, radix, len, first_nonzero(count, x, offset), x, buf);
  forward_head(len, buf);
  mul_stored_steps(len, name, true, buf);
  backward_tail(len, buf);
  buffer_to_big(count, radix, len, buf, out);
}

void big_square_short(int32_t count, int32_t radix, const BigReal& x, BigReal& out, int32_t len,
                      double* buf) {
  big_to_buffer(count, radix, len, 0, x, buf);
  forward_head(len, buf);
  square_steps(len, true, buf);
  backward_tail(len, buf);
  buffer_to_big(count, radix, len, buf, out);
}

void big_square_buffer(int32_t count, int32_t radix, double* buf, BigReal& out, int32_t len) {
  square_steps(len, false, buf);
  backward_tail(len, buf);
  buffer_to_big(count, radix, len, buf, out);
}

namespace {

// The split of a product into three: the index i past the high parts, the words nh of a partial
// product that reach the sum, and where the low parts of a and b start.
struct Split {
  int32_t nh, ia, ib;
};

// The three products of big_mul in one buffer: out = a_low × b_high (nh words), temp =
// a_high × b_high, a_high × b_low (nh words) parked in "i3.dat".
void three_products(int32_t count, int32_t radix, const BigReal& a, const BigReal& b,
                    BigReal& out, BigReal& temp, int32_t len, const Split& s, double* buf) {
  // 1. a's high part, transformed and parked.
  big_to_buffer(count, radix, len, 0, a, buf);
  forward(len, buf);
  park_transform(len, "i1.dat", buf);
  // 2, 3. a_high × b_low, parked.
  big_to_buffer(count, radix, len, s.ib, b, buf);
  forward_head(len, buf);
  mul_stored_steps(len, "i1.dat", true, buf);
  backward_tail(len, buf);
  buffer_to_big(s.nh, radix, len, buf, temp);
  scratch_write(static_cast<int32_t>(big_bytes(s.nh)), "i3.dat", &temp);
  // 4. b's high part, transformed and parked.
  big_to_buffer(count, radix, len, 0, b, buf);
  forward(len, buf);
  park_transform(len, "i2.dat", buf);
  // 5. a_high × b_high.
  mul_stored_steps(len, "i1.dat", false, buf);
  backward_tail(len, buf);
  buffer_to_big(count, radix, len, buf, temp);
  // 6. a_low × b_high: the last read of a factor, so out may be one of them.
  big_to_buffer(count, radix, len, s.ia, a, buf);
  forward_head(len, buf);
  mul_stored_steps(len, "i2.dat", true, buf);
  backward_tail(len, buf);
  buffer_to_big(s.nh, radix, len, buf, out);
}

// The same three products, the same bits, with a second buffer: the two factors of each
// product go forward at once, a's high part (parked, as the last product needs it again)
// beside b's low part, then b's high part beside a's low part, and the other factor of a
// product is then in memory, not in a scratch file. Here temp = a_high × b_low (nh words), and
// a_high × b_high comes out in other, as a record of count words (big_bytes(count) ≤ 8·(len
// + 2) bytes), which it returns: no partial product goes through a scratch file.
const BigReal& three_products_paired(int32_t count, int32_t radix, const BigReal& a,
                                     const BigReal& b, BigReal& out, BigReal& temp, int32_t len,
                                     const Split& s, double* buf, double* other) {
  assert(big_bytes(count) <= sizeof(double) * static_cast<size_t>(len + 2));
  forward_pair(count, radix, len, Factor{a, 0, true, buf}, Factor{b, s.ib, false, other});
  park_transform(len, "i1.dat", buf);
  mul_buffer_steps(len, buf, true, other);  // a_high × b_low
  backward_tail(len, other);
  buffer_to_big(s.nh, radix, len, other, temp);
  // The last reads of the factors, so out may be one of them.
  forward_pair(count, radix, len, Factor{b, 0, true, buf}, Factor{a, s.ia, false, other});
  mul_buffer_steps(len, buf, true, other);  // a_low × b_high
  backward_tail(len, other);
  buffer_to_big(s.nh, radix, len, other, out);
  BigReal& high = *reinterpret_cast<BigReal*>(other);
  mul_stored_steps(len, "i1.dat", false, buf);  // a_high × b_high
  backward_tail(len, buf);
  buffer_to_big(count, radix, len, buf, high);
  return high;
}

}  // namespace

void big_mul(int32_t count, int32_t radix, const BigReal& a, const BigReal& b, BigReal& out,
             BigReal& temp, int32_t len, double* buf) {
  assert(count <= len + 2);
  assert(&temp != &a && &temp != &b && &temp != &out);
  // Split index: past the high parts, skipping positions where both factors have zeros.
  int32_t i = len / 2 + 1;
  while (i < count && a.words[i] == 0 && b.words[i] == 0) ++i;
  // A partial product lies at least i − 1 words below the high product, so only its first
  // nh ≥ count − i + 1 words reach the sum.
  const Split s{std::max(count / 2 + 1, count - i), first_nonzero(count, a, i),
                first_nonzero(count, b, i)};
  const int32_t nh = s.nh;
  // a_low × b_high in out, a_high × b_high in high, a_high × b_low in temp or "i3.dat".
  double* const other = second_buffer_for(len);
  const BigReal* high = &temp;
  if (other != nullptr) {
    high = &three_products_paired(count, radix, a, b, out, temp, len, s, buf, other);
  } else {
    three_products(count, radix, a, b, out, temp, len, s, buf);
  }
  // A stop request skips the sums: the product is abandoned with the run.
  if (run_stop_requested()) return;
  // The partial products' words from nh on fall below the sum's last word when the partial
  // is nonzero; a zero partial (an empty low part) is added with a shift of 0, so its words
  // from nh on must really be 0, not what the record held before.
  big_clear_tail(count, nh, out);
  // 7. out = a_low × b_high + a_high × b_high.
  big_add(count, radix, out, *high, out);
  // 8, 9. out += a_high × b_low.
  if (other == nullptr) scratch_read(static_cast<int32_t>(big_bytes(nh)), "i3.dat", &temp);
  big_clear_tail(count, nh, temp);
  big_add(count, radix, out, temp, out);
}
