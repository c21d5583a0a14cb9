// Decimal text: parsing tables, random texts against the exact value truncated on the word
// grid (GMP), formatting tables and round trips, and arbitrary bytes that must never be
// read past their null character.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bignum/decimal_text.h"
#include "oracles/bignum_oracle.h"

using namespace bignum_test;

namespace {

using Words = std::vector<int16_t>;

// Parses text from a heap copy of exactly its length plus the null character, so that a
// sanitizer sees any read past it, into a record with a guard word.
Number parse(int32_t count, int32_t D, const std::string& text) {
  std::vector<char> copy(text.begin(), text.end());
  copy.push_back('\0');
  Record x(count);
  x.load({7, 7, Words(count, 7)});
  big_parse(count, D, copy.data(), *x);
  EXPECT_TRUE(x.guard_intact());
  return x.number();
}

// Formats into a buffer of exactly D × count + 5 bytes.
std::string format(int32_t D, const Number& x) {
  const int32_t count = static_cast<int32_t>(x.words.size());
  Record r(x);
  std::vector<char> text(static_cast<size_t>(D) * count + 5, '#');
  big_format(count, D, *r, text.data());
  EXPECT_NE(std::memchr(text.data(), '\0', text.size()), nullptr);
  return text.data();
}

TEST(BigParse, Table) {
  struct Row {
    const char* text;
    int32_t count;
    Number expected;
  };
  const Row rows[] = {
      {"0.5", 3, {1, -1, {5000, 0, 0}}},
      {"4", 3, {1, 0, {4, 0, 0}}},
      {"0.75", 3, {1, -1, {7500, 0, 0}}},
      {"1.25", 3, {1, 0, {1, 2500, 0}}},
      {"31.4159", 3, {1, 0, {31, 4159, 0}}},
      // Sign, blanks around it and leading zeros.
      {"  -  0031.4159", 3, {-1, 0, {31, 4159, 0}}},
      {"+31.4159", 3, {1, 0, {31, 4159, 0}}},
      {"12 345.6", 3, {1, 1, {1, 2345, 6000}}},
      // Exponent letters, with white space and a sign as "%d" reads them.
      {"1.5E2", 2, {1, 0, {150, 0}}},
      {"1.5d2", 2, {1, 0, {150, 0}}},
      {"1.5e+2", 2, {1, 0, {150, 0}}},
      {"15D1", 2, {1, 0, {150, 0}}},
      {".5e2", 2, {1, 0, {50, 0}}},
      {"1e-5", 2, {1, -2, {1000, 0}}},
      {"1e \t3", 2, {1, 0, {1000, 0}}},
      {"2e", 2, {1, 0, {2, 0}}},     // no integer: exponent 0
      {"2e-x", 2, {1, 0, {2, 0}}},
      {"7e2e9", 2, {1, 0, {700, 0}}},  // only the first letter counts
      // Zeros after the point, blanks between them.
      {"0.000 5", 2, {1, -1, {5, 0}}},
      {"-.00012", 2, {-1, -1, {1, 2000}}},
      // Digits beyond count words are dropped, without rounding.
      {"1.99999999", 2, {1, 0, {1, 9999}}},
      {"12345678901234567890", 2, {1, 4, {1234, 5678}}},
      // No significant digit: zero.
      {"000", 2, {0, 0, {0, 0}}},
      {"", 2, {0, 0, {0, 0}}},
      {"-0.000", 2, {0, 0, {0, 0}}},
      {"abc", 2, {0, 0, {0, 0}}},
      {"e5", 2, {0, 0, {0, 0}}},
      {"- ", 2, {0, 0, {0, 0}}},
      // A malformed text whose first word is zero but not the next: still the zero.
      {"..00005", 2, {0, 0, {0, 0}}},
      // Characters that cannot belong to a number end the digits.
      {"3.14x15", 3, {1, 0, {3, 1400, 0}}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(parse(r.count, 4, r.text), r.expected) << '"' << r.text << '"';
  }
  // Other word sizes.
  EXPECT_EQ(parse(3, 1, "31.4"), (Number{1, 1, {3, 1, 4}}));
  EXPECT_EQ(parse(3, 3, "-12345.6789"), (Number{-1, 1, {12, 345, 678}}));
}

// A random well-formed text and its exact value: digits N and a power of ten.
struct Text {
  std::string text;
  int32_t sign;
  std::string digits;  // integer and fraction digits, in order
  long power;          // value = sign × N × 10^power
};

Text random_text(std::mt19937_64& rng) {
  auto chance = [&](int n) { return rng() % n == 0; };
  auto digit_run = [&](std::string& text, std::string& digits, int max) {
    const int n = static_cast<int>(rng() % (max + 1));
    for (int i = 0; i < n; ++i) {
      const char c = static_cast<char>('0' + (chance(4) ? 0 : rng() % 10));
      text += c;
      digits += c;
      if (chance(8)) text += ' ';
    }
    return n;
  };
  Text t{std::string(rng() % 3, ' '), 1, "", 0};
  if (chance(3)) {
    t.text += '-';
    t.sign = -1;
  } else if (chance(3)) {
    t.text += '+';
  }
  if (chance(3)) t.text += ' ';
  t.text += std::string(rng() % 3, '0');
  digit_run(t.text, t.digits, 30);
  if (!chance(4)) {
    t.text += '.';
    t.power -= digit_run(t.text, t.digits, 30);
  }
  if (chance(2)) {
    const long e = static_cast<long>(rng() % 601) - 300;
    t.text += "eEdD"[rng() % 4];
    t.text += e < 0 ? "-" : chance(2) ? "+" : "";
    t.text += std::to_string(std::abs(e));
    t.power += e;
  }
  return t;
}

// The value truncated to count words of D digits, the first word nonzero.
Number model_parse(int32_t count, int32_t D, const Text& t) {
  Mpz n, p;
  if (t.digits.empty() || mpz_set_str(n, t.digits.c_str(), 10) != 0 || mpz_sgn(n.get()) == 0) {
    return zero_number(count);
  }
  const long length = static_cast<long>(t.digits.size() - t.digits.find_first_not_of('0'));
  const long first = t.power + length - 1;  // place of the lead digit
  const long exponent = first >= 0 ? first / D : -((-first + D - 1) / D);
  const long shift = t.power - D * (exponent - count + 1);  // scale onto the last word's place
  mpz_ui_pow_ui(p, 10, static_cast<unsigned long>(std::abs(shift)));
  if (shift >= 0) {
    mpz_mul(n, n, p);
  } else {
    mpz_fdiv_q(n, n, p);
  }
  unsigned long word_base = 1;
  for (int32_t i = 0; i < D; ++i) word_base *= 10;
  Number x{t.sign, static_cast<int32_t>(exponent), Words(count)};
  for (int32_t i = count - 1; i >= 0; --i) x.words[i] = static_cast<int16_t>(mpz_fdiv_q_ui(n, n, word_base));
  EXPECT_EQ(mpz_sgn(n.get()), 0);
  return x;
}

TEST(BigParse, RandomTextsAgainstModel) {
  std::mt19937_64 rng(1618);
  for (int trial = 0; trial < 5000; ++trial) {
    const Text t = random_text(rng);
    const int32_t count = 1 + static_cast<int32_t>(rng() % 12);
    const int32_t D = 1 + static_cast<int32_t>(rng() % 4);
    EXPECT_EQ(parse(count, D, t.text), model_parse(count, D, t))
        << "trial " << trial << ": \"" << t.text << "\" count " << count << " D " << D;
    if (HasFailure()) return;
  }
}

TEST(BigParse, ArbitraryBytesGiveANormalisedNumber) {
  // Short texts from an alphabet rich in the characters the parser looks at, plus a few
  // huge exponents; each sits in a buffer that ends at its null character.
  const char alphabet[] = "0123456789.+- eEdD\t\nx\x80\xff";
  std::mt19937_64 rng(2718);
  for (int trial = 0; trial < 20000; ++trial) {
    std::string text;
    const int n = static_cast<int>(rng() % 24);
    for (int i = 0; i < n; ++i) text += alphabet[rng() % (sizeof alphabet - 1)];
    if (trial % 50 == 0) text += "e-99999999999999999999999";
    if (trial % 50 == 1) text += "d+4294967296";
    const int32_t count = 1 + static_cast<int32_t>(rng() % 5);
    const Number x = parse(count, 4, text);
    SCOPED_TRACE('"' + text + '"');
    if (x.sign == 0) {
      EXPECT_EQ(x, zero_number(count));
    } else {
      EXPECT_TRUE(x.sign == 1 || x.sign == -1);
      EXPECT_GE(x.words[0], 1);
      for (int16_t w : x.words) EXPECT_TRUE(w >= 0 && w < kRadix);
    }
    if (HasFailure()) return;
  }
}

TEST(BigFormat, Table) {
  struct Row {
    int32_t D;
    Number x;
    const char* text;
  };
  const Row rows[] = {
      {4, {1, 0, {31, 4159}}, "3.14159e1"},
      {4, {1, 0, {31, 4159, 0}}, "3.141590000e1"},
      {4, {0, 0, {0, 0}}, "0.0000e0"},
      {4, {1, 0, {1000}}, "1.000e3"},
      {4, {-1, 0, {31, 4159}}, "-3.14159e1"},
      {4, {1, -1, {5000}}, "5.000e3"},  // the word exponent does not enter the text
      {4, {1, 0, {3, 1415, 9265}}, "3.14159265e0"},
      {4, {1, 0, {9999, 1}}, "9.9990001e3"},
      {1, {1, 0, {3, 1, 4}}, "3.14e0"},
      {3, {-1, 0, {12, 5}}, "-1.2005e1"},
  };
  for (const Row& r : rows) EXPECT_EQ(format(r.D, r.x), r.text);
}

TEST(BigFormat, RandomRoundTrip) {
  // The text, built independently with printf, and parsed back to the same number.
  std::mt19937_64 rng(4669);
  for (int trial = 0; trial < 2000; ++trial) {
    const int32_t count = random_count(rng);
    const Number x{rng() % 2 ? 1 : -1, 0, random_words(rng, count)};
    char lead[8];
    std::snprintf(lead, sizeof lead, "%d", x.words[0]);
    std::string expected = x.sign < 0 ? "-" : "";
    expected += lead[0];
    expected += '.';
    expected += lead + 1;
    for (int32_t i = 1; i < count; ++i) {
      char w[8];
      std::snprintf(w, sizeof w, "%04d", x.words[i]);
      expected += w;
    }
    expected += 'e';
    expected += static_cast<char>('0' + std::strlen(lead) - 1);
    const std::string text = format(4, x);
    EXPECT_EQ(text, expected);
    EXPECT_EQ(parse(count, 4, text), x) << text;
    if (HasFailure()) return;
  }
}

}  // namespace
