// Transform products against GMP: the full product big_mul, the one-transform products of
// the Newton steps, and the stored transform that they share through a scratch file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "fastmul/pointwise.h"
#include "fastmul/transform_mul.h"
#include "fft/reversed_real_fft.h"
#include "oracles/fastmul_oracle.h"
#include "store/file_io.h"
#include "store/file_io_seam.h"
#include "store/scratch_store.h"
#include "support/temp_dir.h"

namespace fastmul_test {
namespace {

// big_mul never forms the product of the two low parts. It begins in the last kept word
// and is worth less than one unit of the word above it, which it can move by one: every
// word is exact but the last two. (The partial products add a rounding of a unit or two.)
constexpr double kMulBound = kRadix + 2.0;
// The one-transform products are exact before their last word, which is rounded to
// nearest, or cut when a carry leaves word 0.
constexpr double kShortBound = 1.0;

class Products : public ::testing::Test {
 protected:
  void SetUp() override {
    seam_io_reset();
    scratch_clear_failure();
  }
  void TearDown() override {
    EXPECT_FALSE(scratch_failed()) << scratch_failure_file();
    seam_io_reset();
    scratch_clear_failure();
  }

  // out = a × b through big_mul, out of place, in place over a and in place over b; each
  // result is well formed, within the bound of a × b, and the same in all three. Returns
  // the error in units of the last word.
  double check_mul(const Record& a, const Record& b, int32_t len) {
    const int32_t count = a.count();
    Record out(count), temp(count), in_a(count), in_b(count);
    Buffer buf(len);
    big_mul(count, kRadix, *a, *b, *out, *temp, len, buf.data());
    in_a.copy_from(a);
    big_mul(count, kRadix, *in_a, *b, *in_a, *temp, len, buf.data());
    in_b.copy_from(b);
    big_mul(count, kRadix, *a, *in_b, *in_b, *temp, len, buf.data());
    EXPECT_TRUE(out.guard_intact() && temp.guard_intact() && buf.guard_intact());
    EXPECT_TRUE(well_formed(out));
    for (const Record* same : {&in_a, &in_b}) {
      EXPECT_EQ((*same)->sign, out->sign);
      EXPECT_EQ((*same)->exponent, out->exponent);
      EXPECT_TRUE(std::equal(out->words, out->words + count, (*same)->words));
    }
    Exact exact;
    exact_product(a, count, b, count, exact);
    if (mpz_sgn(exact.num) == 0) {
      EXPECT_EQ(out->sign, 0);
      return 0.0;
    }
    const double err = error_in_last_word(out, count, exact);
    EXPECT_LE(err, kMulBound) << "len " << len;
    return err;
  }

  TempDir dir;
};

TEST_F(Products, BigMulOfRandomFactorsMatchesGmp) {
  std::mt19937_64 rng(0x6b656c766f7275);
  std::uniform_int_distribution<int> exponent(-6, 6);
  double worst = 0.0;
  for (int32_t len = 2; len <= (1 << 16); len *= 2) {
    const int32_t count = len + 2;
    const int reps = len <= 256 ? 6 : 1;
    for (int rep = 0; rep < reps; ++rep) {
      Record a(count), b(count);
      random_number(rng, rep % 2 == 0 ? 1 : -1, exponent(rng), a);
      random_number(rng, rep % 3 == 0 ? -1 : 1, exponent(rng), b);
      worst = std::max(worst, check_mul(a, b, len));
    }
  }
  std::printf("big_mul, random factors, len 2 … 2^16: largest error %.1f units of the last word\n",
              worst);
}

// Factors with words that stress the carries, the balanced form and the split index.
TEST_F(Products, BigMulOfPatternedFactorsMatchesGmp) {
  std::mt19937_64 rng(7);
  using Fill = std::function<void(Record&)>;
  auto all = [](int16_t w) {
    return Fill([w](Record& x) { x.set(1, 0, std::vector<int16_t>(x.count(), w)); });
  };
  auto random = [&rng](Record& x) { random_number(rng, 1, 0, x); };
  auto lead_one = [](Record& x) {
    x.set(1, 0, std::vector<int16_t>(x.count(), 9999));
    x->words[0] = 1;
  };
  // Random, with words from `from` on replaced by zeros up to `to` (exclusive, count if −1).
  auto zeros = [&rng](int32_t from_half_plus, int32_t to_extra) {
    return Fill([&rng, from_half_plus, to_extra](Record& x) {
      random_number(rng, 1, 0, x);
      const int32_t from = (x.count() - 2) / 2 + from_half_plus;
      const int32_t to = to_extra < 0 ? x.count() : std::min(x.count(), from + to_extra);
      for (int32_t k = from; k < to; ++k) x->words[k] = 0;
    });
  };
  auto value = [](int32_t sign, int32_t exponent, std::vector<int16_t> words) {
    return Fill([=](Record& x) { x.set(sign, exponent, words); });
  };
  struct Case {
    const char* name;
    Fill a;
    Fill b;
  };
  const std::vector<Case> cases = {
      {"all 9999", all(9999), all(9999)},
      {"all 5000 (balanced -5000, carries)", all(5000), all(5000)},
      {"all 4999 by all 5000", all(4999), all(5000)},
      {"1 then all 9999 (largest skipped low product)", lead_one, lead_one},
      {"a zero from the split on", zeros(1, -1), random},
      {"both zero from the split on", zeros(1, -1), zeros(1, -1)},
      {"a zero at the split only", zeros(1, 1), random},
      {"both zero at the split, then nonzero", zeros(1, 3), zeros(1, 2)},
      {"one half", value(1, -1, {5000}), random},
      {"by one half", random, value(1, -1, {5000})},
      {"zero", value(0, 0, {}), random},
      {"by zero", random, value(0, 0, {})},
      {"negative by positive", value(-1, 2, {31, 4159, 2653}), random},
      {"negative by negative", value(-1, -3, {7, 1}), value(-1, 1, {9999, 9999, 9999})},
      {"leading product 100 × 100", value(1, 0, {100}), value(1, 4, {100})},
      {"leading 9999 × 9999", value(1, 0, {9999, 1}), value(1, 0, {9999, 2})},
  };
  double worst = 0.0;
  for (int32_t len : {2, 4, 8, 64, 4096}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", len " + std::to_string(len));
      Record a(len + 2), b(len + 2);
      c.a(a);
      c.b(b);
      worst = std::max(worst, check_mul(a, b, len));
    }
  }
  std::printf("big_mul, patterned factors: largest error %.1f units of the last word\n", worst);
}

TEST_F(Products, LeadingProductOfRadixStartsOneWordEarlier) {
  Record a(10), b(10), out(10), temp(10);
  Buffer buf(8);
  a.set(1, 2, {100});
  b.set(-1, -5, {100});
  big_mul(10, kRadix, *a, *b, *out, *temp, 8, buf.data());
  EXPECT_EQ(out->sign, -1);
  EXPECT_EQ(out->exponent, -2);  // 100 · 100 = 1 · 10,000: exponent 2 − 5 + 1
  EXPECT_EQ(out->words[0], 1);
  for (int k = 1; k < 10; ++k) EXPECT_EQ(out->words[k], 0) << k;
}

TEST_F(Products, BigMulOfLengthTwoToTheTwentyMatchesGmp) {
  const int32_t len = 1 << 20;
  std::mt19937_64 rng(20);
  Record a(len + 2), b(len + 2);
  random_number(rng, 1, 3, a);
  random_number(rng, -1, -2, b);
  std::printf("big_mul, len 2^20: error %.1f units of the last word\n", check_mul(a, b, len));
}

// The one-transform products: exact products of the first len/2 + 1 words of each factor.
TEST_F(Products, ShortProductsMatchGmp) {
  std::mt19937_64 rng(41);
  double worst = 0.0;
  for (int32_t len = 2; len <= (1 << 16); len *= 2) {
    const int32_t h = len / 2 + 1;
    for (int32_t count : {len + 2, h, std::max(2, len / 4)}) {
      SCOPED_TRACE("len " + std::to_string(len) + ", count " + std::to_string(count));
      Record a(len + 2), b(len + 2), out(len + 2), again(len + 2), x(len + 2);
      Buffer buf(len);
      random_number(rng, -1, 1, a);
      random_number(rng, 1, -2, b);
      const int32_t wa = std::min(h, count);
      // big_mul_short, and the stored transform of a that it leaves in the file.
      big_mul_short(count, kRadix, *a, *b, *out, len, "i1.dat", buf.data());
      Exact ab;
      exact_product(a, wa, b, wa, ab);
      ASSERT_TRUE(well_formed(out));
      worst = std::max(worst, error_in_last_word(out, count, ab));
      EXPECT_LE(error_in_last_word(out, count, ab), kShortBound);
      big_mul_stored(count, kRadix, "i1.dat", 0, *b, *again, len, buf.data());
      ASSERT_TRUE(std::equal(out->words, out->words + count, again->words));
      // big_mul_stored skips zero words at and after its offset.
      x.copy_from(b);
      const int32_t offset = std::min(2, count - 1);
      for (int32_t k = offset; k < std::min(offset + 2, count - 1); ++k) x->words[k] = 0;
      int32_t first = offset;
      while (first < count && x->words[first] == 0) ++first;
      Record part(len + 2);
      std::vector<int16_t> rest(x->words + first, x->words + count);
      part.set(x->sign, x->exponent - first, rest);
      big_mul_stored(count, kRadix, "i1.dat", offset, *x, *x, len, buf.data());
      Exact xa;
      exact_product(a, wa, part, std::min(h, count - first), xa);
      worst = std::max(worst, error_in_last_word(x, count, xa));
      EXPECT_LE(error_in_last_word(x, count, xa), kShortBound);
      // big_square_short, in place.
      Exact aa;
      exact_product(a, wa, a, wa, aa);
      big_square_short(count, kRadix, *a, *a, len, buf.data());
      EXPECT_EQ(a->sign, 1);
      worst = std::max(worst, error_in_last_word(a, count, aa));
      EXPECT_LE(error_in_last_word(a, count, aa), kShortBound);
      ASSERT_TRUE(out.guard_intact() && x.guard_intact() && a.guard_intact() &&
                  buf.guard_intact());
    }
  }
  std::printf("short products, len 2 … 2^16: largest error %.3f units of the last word\n", worst);
}

// A transform parked whole and read back whole squares like the number itself.
TEST_F(Products, SquareOfStoredTransformMatchesGmp) {
  std::mt19937_64 rng(5);
  double worst = 0.0;
  for (int32_t len = 2; len <= (1 << 16); len *= 2) {
    const int32_t count = len + 2;
    const int32_t bytes = (len + 2) * 8;
    Record x(count), out(count);
    Buffer buf(len);
    random_number(rng, -1, 0, x);
    big_to_buffer(count, kRadix, len, 0, *x, buf.data());
    reversed_real_fft(len, 1, buf.data() + 1);
    scratch_write(bytes, "i1.dat", buf.data());
    std::fill(buf.data(), buf.data() + len + 2, -7.0);
    scratch_read(bytes, "i1.dat", buf.data());
    big_square_buffer(count, kRadix, buf.data(), *out, len);
    Exact xx;
    exact_product(x, len / 2 + 1, x, len / 2 + 1, xx);
    ASSERT_TRUE(well_formed(out));
    ASSERT_EQ(out->sign, 1);
    worst = std::max(worst, error_in_last_word(out, count, xx));
    EXPECT_LE(error_in_last_word(out, count, xx), kShortBound) << "len " << len;
  }
  std::printf("square of a stored transform, len 2 … 2^16: largest error %.3f units\n", worst);
}

TEST_F(Products, ProductWithItsOwnStoredTransformIsItsSquareBitForBit) {
  std::mt19937_64 rng(3);
  for (int32_t len : {2, 4, 8, 1024}) {
    Record x(len + 2);
    random_number(rng, -1, 4, x);
    Buffer stored(len), squared(len);
    big_to_buffer(len + 2, kRadix, len, 0, *x, stored.data());
    reversed_real_fft(len, 1, stored.data() + 1);
    scratch_write((len + 2) * 8, "t.dat", stored.data());
    std::copy(stored.data(), stored.data() + len + 2, squared.data());
    mul_stored_transform(len, "t.dat", stored.data());
    square_transform(len, squared.data());
    EXPECT_TRUE(std::equal(stored.data(), stored.data() + len + 2, squared.data())) << len;
    EXPECT_TRUE(stored.guard_intact() && squared.guard_intact());
  }
}

// Loading: the first word as it is, the second unbalanced with the carry, the rest balanced.
TEST_F(Products, LoadingBalancesWordsAndCarriesUpward) {
  struct Case {
    int32_t count, len, offset, sign, exponent;
    std::vector<int16_t> words;
    std::vector<double> expected;  // elements 0 … len + 1
  };
  const std::vector<Case> cases = {
      // 5,000 becomes −5,000 and lends one; 9,999 + 1 becomes 0 and lends one on.
      {6, 8, 0, 1, 3, {7, 9999, 9999, 5000, 4999, 1}, {3, 7, 10000, 0, -5000, 4999, 0, 0, 0, 7}},
      {6, 8, 2, -1, 0, {1, 2, 5000, 5000, 5000, 0}, {-2, 5000, 5001, -5000, 0, 0, 0, 0, 0, -5000}},
      {6, 4, 1, 1, 0, {1, 2, 3, 6000, 9}, {-1, 2, 4, -4000, 0, 2}},  // 3 of 5 words fit
      {4, 4, 4, 1, 5, {1, 2, 3, 4}, {1, 0, 0, 0, 0, 0}},              // nothing left
      {3, 2, 0, 1, 0, {9, 9999, 9999}, {0, 9, 9999, 9}},
  };
  for (const Case& c : cases) {
    Record x(c.count);
    x.set(c.sign, c.exponent, c.words);
    Buffer buf(c.len);
    std::fill(buf.data(), buf.data() + c.len + 2, 99.0);
    big_to_buffer(c.count, kRadix, c.len, c.offset, *x, buf.data());
    EXPECT_EQ(std::vector<double>(buf.data(), buf.data() + c.len + 2), c.expected)
        << "offset " << c.offset;
    EXPECT_TRUE(buf.guard_intact());
  }
}

// A stored transform that cannot be read leaves a zero product and the store's failure.
TEST_F(Products, UnreadableStoredTransformGivesZeroProductAndFailure) {
  const int32_t len = 1 << 17;  // three reads: a failure after the first leaves half a product
  std::mt19937_64 rng(11);
  Record x(len + 2), out(len + 2);
  random_number(rng, 1, 0, x);
  Buffer buf(len);
  big_to_buffer(len + 2, kRadix, len, 0, *x, buf.data());
  reversed_real_fft(len, 1, buf.data() + 1);
  const std::vector<double> transform(buf.data(), buf.data() + len + 2);
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const std::string whole(reinterpret_cast<const char*>(transform.data()), transform.size() * 8);
  const std::vector<Case> cases = {
      {"missing file", [] {}},
      {"file ends early", [&] { write_file("s.dat", whole.substr(0, whole.size() - 8)); }},
      {"empty file", [&] { write_file("s.dat", ""); }},
      {"failed open", [&] { write_file("s.dat", whole); seam_io_fail_at(IoOp::open, 1); }},
      {"failed second read", [&] { write_file("s.dat", whole); seam_io_fail_at(IoOp::read, 2); }},
      {"failed close", [&] { write_file("s.dat", whole); seam_io_fail_at(IoOp::close, 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove("s.dat");
    seam_io_reset();
    scratch_clear_failure();
    c.arrange();
    std::copy(transform.begin(), transform.end(), buf.data());
    mul_stored_transform(len, "s.dat", buf.data());
    EXPECT_TRUE(scratch_failed());
    EXPECT_STREQ(scratch_failure_file(), "s.dat");
    for (int32_t j = 1; j <= len + 1; ++j) ASSERT_EQ(buf.data()[j], 0.0) << j;
    reversed_real_fft(len, -1, buf.data() + 1);
    buffer_to_big(len + 2, kRadix, len, buf.data(), *out);
    EXPECT_EQ(out->sign, 0);
    EXPECT_TRUE(buf.guard_intact());
  }
  seam_io_reset();
  scratch_clear_failure();
}

}  // namespace
}  // namespace fastmul_test
