// Division with the reciprocal to half the words, against MPFR, and its exact cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "fastmul/division.h"
#include "oracles/fastmul_oracle.h"
#include "store/scratch_store.h"
#include "support/temp_dir.h"

namespace fastmul_test {
namespace {

// The quotient's relative error, in units of radix^(1 − count): the reciprocal's bound
// (newton_test.cpp), whose last Newton step the division takes over. Observed up to 1e4.
constexpr double kQuotientBound = 2.0 * kRadix;

class Division : public ::testing::Test {
 protected:
  void SetUp() override { scratch_clear_failure(); }
  void TearDown() override { scratch_clear_failure(); }
  TempDir dir;
};

// |a/b − quotient| in units of the quotient's last word, from MPFR.
double quotient_error(const Record& a, const Record& b, const Record& q) {
  mpfr_t x, y;
  mpfr_init2(x, precision_for(a.count() + 4));
  mpfr_init2(y, precision_for(b.count() + 4));
  to_mpfr(a, x);
  to_mpfr(b, y);
  mpfr_div(x, x, y, MPFR_RNDN);
  Exact exact;
  exact_from_mpfr(x, exact);
  mpfr_clear(x);
  mpfr_clear(y);
  return error_in_last_word(q, q.count(), exact);
}

// a/b through big_divide, checked against MPFR; returns its relative error in units of
// radix^(1 − count): the error in units of the last word over the first word.
double checked_quotient(const Record& a, const Record& b, int32_t len) {
  const int32_t count = a.count();
  Record q(count), divisor(count), t(count);
  q.copy_from(a);
  divisor.copy_from(b);
  Buffer buf(len);
  EXPECT_EQ(big_divide(count, kRadix, *q, *divisor, *t, len, buf.data()), 0);
  EXPECT_FALSE(scratch_failed()) << scratch_failure_file();
  EXPECT_TRUE(q.guard_intact() && divisor.guard_intact() && t.guard_intact() &&
              buf.guard_intact());
  EXPECT_TRUE(well_formed(q));
  EXPECT_EQ(q->sign, a->sign * b->sign);
  return quotient_error(a, b, q) / q->words[0];
}

// Random dividends and divisors of either sign, at every length from 8 to 2^16 with count
// len + 2 (as the run divides), and at counts below it.
TEST_F(Division, RandomQuotientsMatchMpfr) {
  std::mt19937_64 rng(0xd1f);
  std::uniform_int_distribution<int> exponent(-3, 3);
  double worst = 0.0;
  for (int32_t len = 8; len <= (1 << 16); len *= 2) {
    for (const int32_t count : {len + 2, len / 2 + 3, 4}) {
      SCOPED_TRACE("len " + std::to_string(len) + ", count " + std::to_string(count));
      Record a(count), b(count);
      random_number(rng, 1, exponent(rng), a);
      random_number(rng, len % 3 == 0 ? -1 : 1, exponent(rng), b);
      const double err = checked_quotient(a, b, len);
      worst = std::max(worst, err);
      EXPECT_LE(err, kQuotientBound);
      if (HasFailure()) return;
    }
  }
  std::printf("len 8 … 2^16: largest relative error of a/b %.1f units of radix^(1 − count)\n",
              worst);
}

// Divisors whose reciprocal is exact give exact quotients: 1/4, 3/(−0.0001). x/x, and a divisor
// whose every word is 9,999 (a residual that cancels over almost all words), stay in bounds.
TEST_F(Division, ExactAndCancellingCases) {
  const int32_t len = 64, count = len + 2;
  Record a(count), b(count), q(count), t(count);
  Buffer buf(len);
  struct Case {
    int32_t a_sign, a_exponent;
    std::vector<int16_t> a;
    int32_t b_sign, b_exponent;
    std::vector<int16_t> b;
    int32_t q_sign, q_exponent;
    std::vector<int16_t> q;
  };
  for (const Case& c : std::vector<Case>{
           {1, 0, {1}, 1, 0, {4}, 1, -1, {2500}},
           {1, 0, {3}, -1, -1, {1}, -1, 1, {3}}}) {
    a.set(c.a_sign, c.a_exponent, c.a);
    b.set(c.b_sign, c.b_exponent, c.b);
    q.copy_from(a);
    ASSERT_EQ(big_divide(count, kRadix, *q, *b, *t, len, buf.data()), 0);
    EXPECT_EQ(q->sign, c.q_sign);
    EXPECT_EQ(q->exponent, c.q_exponent);
    std::vector<int16_t> expected(c.q);
    expected.resize(count, 0);
    EXPECT_EQ(std::vector<int16_t>(q->words, q->words + count), expected);
  }
  a.set(1, 0, {3, 1415, 9265});
  EXPECT_LE(checked_quotient(a, a, len), kQuotientBound);
  a.set(1, 0, {1});
  b.set(1, -1, std::vector<int16_t>(count, 9999));
  EXPECT_LE(checked_quotient(a, b, len), kQuotientBound);
}

TEST_F(Division, ZeroDivisorChangesNothing) {
  Record a(10), b(10), t(10);
  Buffer buf(8);
  a.set(1, 0, {7, 1234});
  b.set(0, 0, {});
  EXPECT_EQ(big_divide(10, kRadix, *a, *b, *t, 8, buf.data()), -1);
  EXPECT_EQ(a->sign, 1);
  EXPECT_EQ(std::vector<int16_t>(a->words, a->words + 3), (std::vector<int16_t>{7, 1234, 0}));
}

}  // namespace
}  // namespace fastmul_test
