// Number record: set, round, compare, add and subtract: tables of edge cases run out of
// place and in place with a guard word, and random operands against a GMP model.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bignum/big_real.h"
#include "oracles/bignum_oracle.h"

using namespace bignum_test;

namespace {

using Words = std::vector<int16_t>;

TEST(BigSet, ZeroAndOne) {
  Record x(3);
  x.load({-1, 7, {5, 6, 7}});
  big_set_zero(3, kRadix, *x);
  EXPECT_TRUE(holds(x, Number{0, 0, {0, 0, 0}}));
  x.load({-1, 7, {5, 6, 7}});
  big_set_one(3, kRadix, *x);
  EXPECT_TRUE(holds(x, Number{1, 0, {1, 0, 0}}));
}

struct RoundRow {
  int32_t count, keep;
  Number in, out;
};

TEST(BigRound, Table) {
  const RoundRow rows[] = {
      // Every kept word at radix − 1: the carry runs out of words[0].
      {3, 2, {1, -1, {9999, 9999, 5000}}, {1, 0, {1, 0, 0}}},
      // 4,999 only cuts; 5,000 rounds up; later words never matter.
      {4, 2, {1, 3, {12, 34, 4999, 9999}}, {1, 3, {12, 34, 0, 0}}},
      {4, 2, {-1, 3, {12, 34, 5000, 0}}, {-1, 3, {12, 35, 0, 0}}},
      {4, 1, {1, 0, {1234, 5000, 7, 7}}, {1, 0, {1235, 0, 0, 0}}},
      {3, 2, {1, 0, {12, 9999, 6000}}, {1, 0, {13, 0, 0}}},
      {2, 1, {-1, -4, {9999, 9999}}, {-1, -3, {1, 0}}},
      // count ≤ keep: nothing changes.
      {3, 3, {1, 0, {1, 2, 9999}}, {1, 0, {1, 2, 9999}}},
      {2, 5, {1, 0, {1, 9999}}, {1, 0, {1, 9999}}},
  };
  for (const RoundRow& r : rows) {
    Record x(r.in);
    big_round(r.count, kRadix, r.keep, *x);
    EXPECT_TRUE(holds(x, r.out)) << "count " << r.count << " keep " << r.keep;
  }
}

TEST(BigCompareMagnitude, Table) {
  struct Row {
    int32_t count;
    Number a, b;
    int32_t expected;
  };
  const Row rows[] = {
      {2, {1, 0, {1, 0}}, {1, -1, {9999, 0}}, 1},       // exponents decide
      {2, {1, 0, {1, 5000}}, {1, 0, {2, 0}}, -1},       // first words decide
      {3, {-1, 2, {7, 8, 9}}, {1, 2, {7, 8, 9}}, 0},    // signs are not looked at
      {3, {1, 2, {7, 8, 9}}, {1, 2, {7, 8, 8}}, 1},     // last word decides
      {3, {1, -5, {7, 8, 9}}, {1, -4, {1, 0, 0}}, -1},  // negative exponents
  };
  for (const Row& r : rows) {
    Record a(r.a), b(r.b);
    EXPECT_EQ(big_compare_magnitude(r.count, *a, *b), r.expected);
  }
}

// Model of big_add (b_sign = b.sign) and big_sub (b_sign = −b.sign) on the word grid: the
// operand with the larger exponent keeps its count words; the other, aligned below it,
// loses the words that fall past the count (truncation); the magnitudes then add or
// subtract exactly. A sum that needs count + 1 words loses its last word; a difference
// moves up over its leading zero words. Adding zero changes nothing.
Number model_sum(int32_t count, const Number& a, int32_t b_sign, const Number& b) {
  if (b_sign == 0) return a;
  if (a.sign == 0) return {b_sign, b.exponent, b.words};
  Mpz wa, wb;
  words_to_mpz(a.words, wa);
  words_to_mpz(b.words, wb);
  // Exact comparison of |a| and |b| on a common scale. Normalised words lie in
  // [radix^(count−1), radix^count), so scale steps beyond count + 1 cannot change the order.
  const long gap = static_cast<long>(a.exponent) - b.exponent;
  const long scale = std::min<long>(std::abs(gap), count + 1);
  Mpz sa, sb;
  mpz_set(sa, wa);
  mpz_set(sb, wb);
  mul_radix_power(gap > 0 ? sa.get() : sb.get(), scale);
  const int cmp = mpz_cmp(sa, sb);
  const bool same = a.sign == b_sign;
  if (!same && cmp == 0) return zero_number(count);
  // The leading operand: the larger exponent when adding, the larger magnitude (which has
  // the larger or equal exponent) when subtracting.
  const bool a_leads = same ? a.exponent >= b.exponent : cmp > 0;
  mpz_ptr lead = a_leads ? wa.get() : wb.get();
  mpz_ptr other = a_leads ? wb.get() : wa.get();
  const int32_t e = a_leads ? a.exponent : b.exponent;
  div_radix_power(other, std::min<long>(std::abs(gap), count));
  Mpz r;
  if (same) {
    mpz_add(r, lead, other);
    if (word_length(r) > count) {
      div_radix_power(r, 1);
      return number_of(a.sign, e + 1, r, count);
    }
    return number_of(a.sign, e, r, count);
  }
  mpz_sub(r, lead, other);
  const int32_t j = count - word_length(r);
  mul_radix_power(r, j);
  return number_of(a_leads ? a.sign : b_sign, e - j, r, count);
}

enum class Op { add, sub };

void apply(Op op, int32_t count, const BigReal& a, const BigReal& b, BigReal& result) {
  if (op == Op::add) {
    big_add(count, kRadix, a, b, result);
  } else {
    big_sub(count, kRadix, a, b, result);
  }
}

// Runs a op b out of place, into a, into b, and (when a equals b) as x op x in place.
void check_all_placements(Op op, int32_t count, const Number& a, const Number& b,
                          const Number& expected) {
  const char* name = op == Op::add ? "add" : "sub";
  Record ra(a), rb(b), out(count);
  out.load({9, 9, Words(count, 1234)});
  apply(op, count, *ra, *rb, *out);
  EXPECT_TRUE(holds(out, expected)) << name << " out of place";
  EXPECT_EQ(ra.number(), a);
  EXPECT_EQ(rb.number(), b);
  apply(op, count, *ra, *rb, *ra);
  EXPECT_TRUE(holds(ra, expected)) << name << " into a";
  ra.load(a);
  apply(op, count, *ra, *rb, *rb);
  EXPECT_TRUE(holds(rb, expected)) << name << " into b";
  if (a == b) {
    rb.load(b);
    apply(op, count, *rb, *rb, *rb);
    EXPECT_TRUE(holds(rb, expected)) << name << " x with itself in place";
  }
}

struct SumRow {
  Op op;
  int32_t count;
  Number a, b, expected;
};

TEST(BigAddSub, Table) {
  const SumRow rows[] = {
      // A number and its negation cancel to the canonical zero.
      {Op::add, 2, {1, 3, {12, 34}}, {-1, 3, {12, 34}}, {0, 0, {0, 0}}},
      {Op::sub, 2, {-1, 3, {12, 34}}, {-1, 3, {12, 34}}, {0, 0, {0, 0}}},
      // One half plus one half carries out of word 0.
      {Op::add, 2, {1, -1, {5000, 0}}, {1, -1, {5000, 0}}, {1, 0, {1, 0}}},
      {Op::sub, 2, {1, -1, {5000, 0}}, {-1, -1, {5000, 0}}, {1, 0, {1, 0}}},
      // Carry out of word 0 drops the last word, without rounding.
      {Op::add, 3, {1, 0, {9999, 9999, 9999}}, {1, 0, {1, 0, 1}}, {1, 1, {1, 1, 0}}},
      {Op::add, 3, {1, 0, {5000, 1, 9999}}, {1, 0, {5000, 0, 1}}, {1, 1, {1, 0, 2}}},
      // Carry out of word 0 through a shift.
      {Op::add, 3, {1, 0, {9999, 9999, 9999}}, {1, -2, {1, 0, 0}}, {1, 1, {1, 0, 0}}},
      // One minus 0.9999: one leading zero word, shifted out.
      {Op::sub, 2, {1, 0, {1, 0}}, {1, -1, {9999, 0}}, {1, -1, {1, 0}}},
      {Op::add, 2, {-1, 0, {1, 0}}, {1, -1, {9999, 0}}, {-1, -1, {1, 0}}},
      // Long borrow: 1.0000 0000 − 0.9999 9999 9999 (the last word falls off).
      {Op::sub, 3, {1, 0, {1, 0, 0}}, {1, -1, {9999, 9999, 9999}}, {1, -2, {1, 0, 0}}},
      // Smaller magnitude first: the sign of the result is the other operand's.
      {Op::sub, 2, {1, 0, {3, 0}}, {1, 0, {5, 0}}, {-1, 0, {2, 0}}},
      {Op::add, 2, {1, -1, {3, 0}}, {-1, 0, {5, 0}}, {-1, 0, {4, 9997}}},
      // Exponents count or more apart: the leading operand unchanged.
      {Op::add, 2, {1, 5, {7, 8}}, {1, 3, {9999, 9999}}, {1, 5, {7, 8}}},
      {Op::sub, 2, {1, 5, {7, 8}}, {1, 3, {9999, 9999}}, {1, 5, {7, 8}}},
      {Op::add, 2, {1, -900, {9, 9}}, {1, 2000000000, {1, 2}}, {1, 2000000000, {1, 2}}},
      // One shifted word survives, the words below are dropped.
      {Op::add, 2, {1, 5, {7, 8}}, {1, 4, {1, 9999}}, {1, 5, {7, 9}}},
      {Op::sub, 2, {1, 5, {7, 8}}, {1, 4, {1, 9999}}, {1, 5, {7, 7}}},
      // Zero operands: the other one is copied, sign and exponent included.
      {Op::add, 2, {0, 0, {0, 0}}, {-1, -3, {4, 5}}, {-1, -3, {4, 5}}},
      {Op::add, 2, {1, -3, {4, 5}}, {0, 0, {0, 0}}, {1, -3, {4, 5}}},
      {Op::sub, 2, {0, 0, {0, 0}}, {-1, -3, {4, 5}}, {1, -3, {4, 5}}},
      {Op::sub, 2, {1, 7, {4, 5}}, {0, 0, {0, 0}}, {1, 7, {4, 5}}},
      {Op::add, 2, {0, 0, {0, 0}}, {0, 0, {0, 0}}, {0, 0, {0, 0}}},
      {Op::sub, 2, {0, 0, {0, 0}}, {0, 0, {0, 0}}, {0, 0, {0, 0}}},
      // x + x doubles, x − x vanishes (also run with one record for all three).
      {Op::add, 2, {-1, 2, {6000, 1}}, {-1, 2, {6000, 1}}, {-1, 3, {1, 2000}}},
      {Op::sub, 2, {-1, 2, {6000, 1}}, {-1, 2, {6000, 1}}, {0, 0, {0, 0}}},
      // Count 1.
      {Op::add, 1, {1, 0, {9999}}, {1, 0, {1}}, {1, 1, {1}}},
      {Op::sub, 1, {1, 0, {1}}, {1, -1, {1}}, {1, 0, {1}}},  // 0.0001 falls off entirely
  };
  for (const SumRow& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.a) + (r.op == Op::add ? " + " : " - ") +
                 ::testing::PrintToString(r.b));
    EXPECT_EQ(model_sum(r.count, r.a, r.op == Op::add ? r.b.sign : -r.b.sign, r.b), r.expected)
        << "model";
    check_all_placements(r.op, r.count, r.a, r.b, r.expected);
  }
}

TEST(MagnitudeKernels, CarryBorrowAndShiftCap) {
  // Shift beyond count counts as count: z = x, no word of y is touched.
  const int16_t x[3] = {9999, 9999, 9999}, y[3] = {9999, 9999, 9999};
  int16_t z[4] = {0, 0, 0, kGuard};
  EXPECT_EQ(magnitude_add(3, kRadix, INT32_MAX, x, y, z), 0);
  EXPECT_EQ(Words(z, z + 4), (Words{9999, 9999, 9999, kGuard}));
  EXPECT_EQ(magnitude_sub(3, kRadix, 3, x, y, z), 0);
  EXPECT_EQ(Words(z, z + 4), (Words{9999, 9999, 9999, kGuard}));
  // A carry entering word 0 from below (x[0] + y[0] < radix): the shifting pass.
  const int16_t p[3] = {9998, 9999, 9999}, q[3] = {1, 0, 1};
  EXPECT_EQ(magnitude_add(3, kRadix, 0, p, q, z), 1);
  EXPECT_EQ(Words(z, z + 4), (Words{1, 0, 0, kGuard}));
  // Equal operands subtract to count leading zero words.
  EXPECT_EQ(magnitude_sub(3, kRadix, 0, x, y, z), 3);
  EXPECT_EQ(Words(z, z + 4), (Words{0, 0, 0, kGuard}));
}

// Random pairs of every relation that matters: equal exponents, close ones, ones count or
// more apart, and near-equal magnitudes that cancel many words.
void random_pair(std::mt19937_64& rng, int32_t count, Number& a, Number& b) {
  std::uniform_int_distribution<int> sign_pick(0, 15), relation(0, 4), small(1, 3);
  std::uniform_int_distribution<int32_t> exponent(-6, 6);
  auto sign = [&] { const int s = sign_pick(rng); return s == 0 ? 0 : s <= 8 ? 1 : -1; };
  a = {sign(), exponent(rng), random_words(rng, count)};
  b = {sign(), a.exponent, random_words(rng, count)};
  switch (relation(rng)) {
    case 0:  // equal exponents
      break;
    case 1:  // close
      b.exponent += small(rng) * (rng() % 2 ? 1 : -1);
      break;
    case 2:  // at least count apart
      b.exponent += (count + small(rng) - 1) * (rng() % 2 ? 1 : -1);
      break;
    case 3: {  // same leading words: cancellation
      const int32_t keep = static_cast<int32_t>(rng() % count);
      std::copy(a.words.begin(), a.words.begin() + keep, b.words.begin());
      if (b.words[0] == 0) b.words[0] = 1;
      break;
    }
    default:  // 1 0 0 … against 0.9999 9999 …: borrows through every word
      std::fill(a.words.begin(), a.words.begin() + 1 + rng() % count, 0);
      a.words[0] = 1;
      std::fill(b.words.begin(), b.words.begin() + 1 + rng() % count, 9999);
      b.exponent = a.exponent - 1;
      break;
  }
  if (a.sign == 0) a = zero_number(count);
  if (b.sign == 0) b = zero_number(count);
}

TEST(BigAddSub, RandomAgainstModel) {
  std::mt19937_64 rng(20240611);
  for (int trial = 0; trial < 4000; ++trial) {
    const int32_t count = random_count(rng);
    Number a, b;
    random_pair(rng, count, a, b);
    SCOPED_TRACE("trial " + std::to_string(trial) + ": " + ::testing::PrintToString(a) + " and " +
                 ::testing::PrintToString(b));
    check_all_placements(Op::add, count, a, b, model_sum(count, a, b.sign, b));
    check_all_placements(Op::sub, count, a, b, model_sum(count, a, -b.sign, b));
    check_all_placements(Op::add, count, a, a, model_sum(count, a, a.sign, a));
    check_all_placements(Op::sub, count, a, a, model_sum(count, a, -a.sign, a));
    if (HasFailure()) return;
  }
}

// Model of big_round: the first keep words, plus one unit when the first dropped word is at
// least radix/2; a carry out of the top makes the number radix^(exponent + 1).
Number model_round(int32_t count, int32_t keep, const Number& x) {
  if (count <= keep || x.sign == 0) return x;
  Mpz w;
  words_to_mpz(x.words, w);
  div_radix_power(w, count - keep - 1);
  const unsigned long h = mpz_fdiv_q_ui(w, w, kRadix);
  if (2 * h >= static_cast<unsigned long>(kRadix)) mpz_add_ui(w, w, 1);
  int32_t exponent = x.exponent;
  if (word_length(w) > keep) {
    div_radix_power(w, 1);
    ++exponent;
  }
  mul_radix_power(w, count - keep);
  return number_of(x.sign, exponent, w, count);
}

TEST(BigRound, RandomAgainstModel) {
  std::mt19937_64 rng(7);
  for (int trial = 0; trial < 3000; ++trial) {
    const int32_t count = random_count(rng);
    const int32_t keep = 1 + static_cast<int32_t>(rng() % (count + 1));
    const Number x{rng() % 2 ? 1 : -1, static_cast<int32_t>(rng() % 11) - 5,
                   random_words(rng, count)};
    Record r(x);
    big_round(count, kRadix, keep, *r);
    EXPECT_TRUE(holds(r, model_round(count, keep, x)))
        << "trial " << trial << " keep " << keep << " of " << ::testing::PrintToString(x);
    if (HasFailure()) return;
  }
}

}  // namespace
