// Operations with a small integer: tables of edge cases out of place and in place with a
// guard word, and random operands and factors against GMP models of the rules.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <string>
#include <vector>

#include "bignum/small_int.h"
#include "oracles/bignum_oracle.h"

using namespace bignum_test;

namespace {

using Words = std::vector<int16_t>;

enum class Op { mul, div, halve };

const char* name_of(Op op) { return op == Op::mul ? "mul" : op == Op::div ? "div" : "halve"; }

int32_t apply(Op op, int32_t count, const BigReal& a, int32_t m, BigReal& result) {
  switch (op) {
    case Op::mul:
      big_mul_small(count, kRadix, a, m, result);
      return 0;
    case Op::div:
      return big_div_small(count, kRadix, a, m, result);
    case Op::halve:
      big_halve(count, kRadix, a, result);
      return 0;
  }
  return 0;
}

// Runs the operation into a separate record and into a itself.
void check_both_placements(Op op, const Number& a, int32_t m, const Number& expected) {
  const int32_t count = static_cast<int32_t>(a.words.size());
  Record ra(a), out(count);
  out.load({9, 9, Words(count, 1234)});
  EXPECT_EQ(apply(op, count, *ra, m, *out), 0);
  EXPECT_TRUE(holds(out, expected)) << name_of(op) << " by " << m << " out of place";
  EXPECT_EQ(ra.number(), a);
  EXPECT_EQ(apply(op, count, *ra, m, *ra), 0);
  EXPECT_TRUE(holds(ra, expected)) << name_of(op) << " by " << m << " in place";
}

// Model of big_mul_small: P = A × |m| on the word grid of a (A the integer of a's n words).
// When P's part above the n words, C = P div radix^n, fits in n words, the result is P's
// top n words, truncated. Otherwise (counts below 3) the n low words are dropped unrounded
// and C loses its lowest digits one at a time, each drop rounding half up, until it fits.
Number model_mul(const Number& a, int32_t m) {
  const int32_t n = static_cast<int32_t>(a.words.size());
  const int32_t sign = m > 0 ? a.sign : m < 0 ? -a.sign : 0;
  if (sign == 0) return zero_number(n);
  Mpz p, c;
  words_to_mpz(a.words, p);
  mpz_mul_ui(p, p, static_cast<unsigned long>(std::abs(static_cast<long>(m))));
  mpz_set(c, p);
  div_radix_power(c, n);
  const int32_t k = word_length(c);
  if (k <= n) {
    div_radix_power(p, k);
    return number_of(sign, a.exponent + k, p, n);
  }
  int32_t exponent = a.exponent + n;
  while (word_length(c) > n) {
    mpz_add_ui(c, c, kRadix / 2);
    div_radix_power(c, 1);
    ++exponent;
  }
  return number_of(sign, exponent, c, n);
}

// Model of big_div_small: the exact quotient A × radix^s / |m| truncated, with the least
// s ≥ 0 that gives it n words; the exponent drops by s.
Number model_div(const Number& a, int32_t m) {
  const int32_t n = static_cast<int32_t>(a.words.size());
  if (a.sign == 0) return zero_number(n);
  Mpz num, q;
  words_to_mpz(a.words, num);
  for (int32_t s = 0;; ++s) {
    mpz_fdiv_q_ui(q, num, static_cast<unsigned long>(std::abs(static_cast<long>(m))));
    if (word_length(q) >= n) return number_of(m > 0 ? a.sign : -a.sign, a.exponent - s, q, n);
    mul_radix_power(num, 1);
  }
}

// Model of big_halve: A × radix / 2 with the exponent one lower (exact) when the first word
// is 1, else A / 2 rounded down.
Number model_halve(const Number& a) {
  const int32_t n = static_cast<int32_t>(a.words.size());
  if (a.sign == 0) return zero_number(n);
  Mpz v;
  words_to_mpz(a.words, v);
  const bool absorb = a.words[0] == 1;
  if (absorb) mul_radix_power(v, 1);
  mpz_fdiv_q_2exp(v, v, 1);
  return number_of(a.sign, a.exponent - (absorb ? 1 : 0), v, n);
}

Number model(Op op, const Number& a, int32_t m) {
  return op == Op::mul ? model_mul(a, m) : op == Op::div ? model_div(a, m) : model_halve(a);
}

struct Row {
  Op op;
  Number a;
  int32_t m;
  Number expected;
};

TEST(SmallInt, Table) {
  const Row rows[] = {
      // One half times 6: product word 30,000, carry 3 in one new word.
      {Op::mul, {1, -1, {5000, 0}}, 6, {1, 0, {3, 0}}},
      {Op::mul, {1, 2, {12, 3456}}, 0, {0, 0, {0, 0}}},
      {Op::mul, {1, 2, {12, 3456}}, -1, {-1, 2, {12, 3456}}},
      {Op::mul, {0, 0, {0, 0}}, -7, {0, 0, {0, 0}}},
      // The magnitude 2^31 of m = −2^31 is exact.
      {Op::mul, {1, 0, {1, 0, 0}}, INT_MIN, {-1, 2, {21, 4748, 3648}}},
      {Op::mul, {-1, 0, {9999, 9999, 9999}}, INT_MAX, {-1, 3, {21, 4748, 3646}}},
      // Count 1, carry of two words: 9999 × 100,006,000 = 9999 5999 | 4000. The carry rounds
      // up to radix, which takes one more word.
      {Op::mul, {1, 0, {9999}}, 100006000, {1, 3, {1}}},
      // Count 1, carry of three words 1 4999 5000: rounded one digit at a time, to 2.
      {Op::mul, {1, 0, {1000}}, 1499950000, {1, 3, {2}}},
      {Op::mul, {1, 0, {1000}}, 1499940000, {1, 3, {1}}},
      // Count 2, carry of three words: one digit dropped with rounding.
      {Op::mul, {1, 0, {9999, 9999}}, INT_MAX, {1, 3, {21, 4748}}},
      // One divided by 3: the remainder 1 is dropped.
      {Op::div, {1, 0, {1, 0, 0, 0}}, 3, {1, -1, {3333, 3333, 3333, 3333}}},
      {Op::div, {1, 0, {1, 0}}, -4, {-1, -1, {2500, 0}}},
      {Op::div, {-1, 0, {1, 0}}, -4, {1, -1, {2500, 0}}},
      {Op::div, {0, 0, {0, 0}}, 7, {0, 0, {0, 0}}},
      {Op::div, {1, 5, {1234, 5678}}, 1, {1, 5, {1234, 5678}}},
      {Op::div, {1, 2, {21, 4748, 3648}}, INT_MIN, {-1, 0, {1, 0, 0}}},
      // Leading words gathered past the count: zeros shifted in.
      {Op::div, {1, 0, {1}}, INT_MAX, {1, -3, {465}}},
      // Halving.
      {Op::halve, {1, 0, {1, 0, 0}}, 0, {1, -1, {5000, 0, 0}}},
      {Op::halve, {1, 0, {3, 0, 0}}, 0, {1, 0, {1, 5000, 0}}},
      {Op::halve, {-1, 4, {1, 0, 3}}, 0, {-1, 3, {5000, 1, 5000}}},  // exact
      {Op::halve, {1, 4, {2, 0, 3}}, 0, {1, 4, {1, 0, 1}}},          // last bit lost
      {Op::halve, {1, 7, {1}}, 0, {1, 6, {5000}}},
      {Op::halve, {0, 0, {0, 0}}, 0, {0, 0, {0, 0}}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(name_of(r.op)) + " of " + ::testing::PrintToString(r.a) + " by " +
                 std::to_string(r.m));
    EXPECT_EQ(model(r.op, r.a, r.m), r.expected) << "model";
    check_both_placements(r.op, r.a, r.m, r.expected);
  }
}

TEST(SmallInt, DivisionByZeroLeavesResult) {
  const Number a{1, 0, {1, 2}}, before{-1, 9, {7, 8}};
  Record ra(a), out(before);
  EXPECT_EQ(big_div_small(2, kRadix, *ra, 0, *out), -1);
  EXPECT_TRUE(holds(out, before));
  EXPECT_EQ(big_div_small(2, kRadix, *ra, 0, *ra), -1);
  EXPECT_TRUE(holds(ra, a));
}

// Factors of every size: tiny, a few words' worth, up to the 32-bit ends.
int32_t random_factor(std::mt19937_64& rng) {
  std::uniform_int_distribution<int> pick(0, 7);
  const int p = pick(rng);
  int32_t m;
  if (p == 0) return INT_MIN;
  if (p == 1) return INT_MAX;
  if (p <= 3) {
    m = static_cast<int32_t>(1 + rng() % 12);
  } else if (p <= 5) {
    m = static_cast<int32_t>(1 + rng() % 100000000);
  } else {
    m = static_cast<int32_t>(1 + rng() % INT_MAX);
  }
  return rng() % 2 ? m : -m;
}

TEST(SmallInt, RandomAgainstModel) {
  std::mt19937_64 rng(31415);
  for (int trial = 0; trial < 3000; ++trial) {
    const int32_t count = random_count(rng);
    const Number a{rng() % 2 ? 1 : -1, static_cast<int32_t>(rng() % 9) - 4,
                   random_words(rng, count)};
    const int32_t m = random_factor(rng);
    SCOPED_TRACE("trial " + std::to_string(trial) + ": " + ::testing::PrintToString(a) +
                 " and " + std::to_string(m));
    for (Op op : {Op::mul, Op::div, Op::halve}) check_both_placements(op, a, m, model(op, a, m));
    if (HasFailure()) return;
  }
}

}  // namespace
