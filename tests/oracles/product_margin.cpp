// The rounding margin of a transform product (see oracles/product_margin.h).
#include "oracles/product_margin.h"

#include <gmp.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fastmul/pointwise.h"
#include "fastmul/transform_buffer.h"
#include "fft/real_fft.h"
#include "fft/reversed_real_fft.h"
#include "fft/trig.h"
#include "store/scratch_store.h"

namespace fastmul_test {
namespace {

constexpr uint64_t kHalfDigit = uint64_t{1} << 63;

// The integer Σ v_i·2^(64 i) of signed values v (each far below 2^63 in magnitude).
void pack(const std::vector<int64_t>& v, mpz_t out) {
  std::vector<uint64_t> plus(v.size()), minus(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    plus[i] = v[i] > 0 ? static_cast<uint64_t>(v[i]) : 0;
    minus[i] = v[i] < 0 ? static_cast<uint64_t>(-v[i]) : 0;
  }
  mpz_t m;
  mpz_init(m);
  mpz_import(out, plus.size(), -1, sizeof(uint64_t), 0, 0, plus.data());
  mpz_import(m, minus.size(), -1, sizeof(uint64_t), 0, 0, minus.data());
  mpz_sub(out, out, m);
  mpz_clear(m);
}

// The linear convolution of x and y, exact: the product of their packings, whose 64-bit
// digits are the terms once 2^63 is added to each (every term lies within ±2^63).
std::vector<int64_t> exact_convolution(const std::vector<int64_t>& x,
                                       const std::vector<int64_t>& y) {
  const size_t terms = x.size() + y.size() - 1;
  mpz_t p, q;
  mpz_inits(p, q, nullptr);
  pack(x, p);
  pack(y, q);
  mpz_mul(p, p, q);
  const std::vector<uint64_t> offset(terms, kHalfDigit);
  mpz_import(q, terms, -1, sizeof(uint64_t), 0, 0, offset.data());
  mpz_add(p, p, q);
  std::vector<uint64_t> digits(terms, 0);
  size_t written = 0;
  mpz_export(digits.data(), &written, -1, sizeof(uint64_t), 0, 0, p);
  mpz_clears(p, q, nullptr);
  std::vector<int64_t> c(terms);
  for (size_t k = 0; k < terms; ++k) c[k] = static_cast<int64_t>(digits[k] - kHalfDigit);
  return c;
}

// The loaded words of a and b (len/2 + 1 each) and the len scaled terms of their product
// through one transform of length len, as every product of a run does (see the header), with
// the spectrum in bit-reversed order (reversed) or in natural order, as products had it before.
struct TransformProduct {
  std::vector<int64_t> loaded_a, loaded_b;
  std::vector<double> terms;
};

TransformProduct transform_product(const Record& a, const Record& b, int32_t len, bool reversed) {
  const auto transform = [len, reversed](int direction, double* d) {
    if (reversed) {
      reversed_real_fft(len, direction, d);
    } else {
      real_fft(len, direction, d);
    }
  };
  const int32_t count = len + 2;
  const int32_t half = len / 2 + 1;
  Buffer buf(len);
  double* d = buf.data();
  TransformProduct p;
  big_to_buffer(count, kRadix, len, 0, *a, d);
  p.loaded_a.assign(d + 1, d + 1 + half);
  transform(1, d + 1);
  scratch_write(count * static_cast<int32_t>(sizeof(double)), "margin.dat", d);
  big_to_buffer(count, kRadix, len, 0, *b, d);
  p.loaded_b.assign(d + 1, d + 1 + half);
  transform(1, d + 1);
  mul_stored_transform(len, "margin.dat", d);
  transform(-1, d + 1);
  const double scale = 2.0 / len;
  p.terms.resize(len);
  for (int32_t k = 0; k < len; ++k) p.terms[k] = scale * d[k + 1];
  return p;
}

// The terms against their nearest integers and against the exact linear convolution c, whose
// term len is folded onto term 0 (the transform's convolution is cyclic).
Margin measure(const std::vector<double>& terms, const std::vector<int64_t>& c) {
  const size_t len = terms.size();
  Margin m{0.0, 0.0};
  for (size_t k = 0; k < len; ++k) {
    const double v = terms[k];
    const int64_t exact = c[k] + (k == 0 ? c[len] : 0);
    m.distance = std::max(m.distance, std::fabs(v - std::nearbyint(v)));
    m.error = std::max(m.error, std::fabs(v - static_cast<double>(exact)));
  }
  return m;
}

}  // namespace

Margin one_transform_margin(const Record& a, const Record& b, int32_t len) {
  const TransformProduct p = transform_product(a, b, len, true);
  return measure(p.terms, exact_convolution(p.loaded_a, p.loaded_b));
}

MarginColumns one_transform_margins(const Record& a, const Record& b, int32_t len) {
  fft_trig_set_source(TrigSource::library);
  TransformProduct p = transform_product(a, b, len, false);
  fft_trig_set_source(TrigSource::vectorised);
  const std::vector<int64_t> c = exact_convolution(p.loaded_a, p.loaded_b);
  MarginColumns m;
  m.scalar = measure(p.terms, c);
  p = transform_product(a, b, len, false);
  m.vectorised = measure(p.terms, c);
  p = transform_product(a, b, len, true);
  m.reversed = measure(p.terms, c);
  return m;
}

}  // namespace fastmul_test
