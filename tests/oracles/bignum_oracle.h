// Test helpers of the number core: records with a guard word, expected values as plain
// data, random normalised operands and GMP integers of base-10,000 words.
#pragma once

#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "bignum/big_real.h"

namespace bignum_test {

constexpr int32_t kRadix = 10000;
constexpr int16_t kGuard = 0x5a5a;  // a word no operation may write

// A number as plain data: sign, exponent and exactly count words.
struct Number {
  int32_t sign = 0;
  int32_t exponent = 0;
  std::vector<int16_t> words;
  bool operator==(const Number&) const = default;
};

inline void PrintTo(const Number& n, std::ostream* os) {
  *os << "{sign " << n.sign << ", exponent " << n.exponent << ", words";
  for (int16_t w : n.words) *os << ' ' << w;
  *os << '}';
}

// Storage for a record of count words followed by one guard word.
class Record {
 public:
  explicit Record(int32_t count)
      : count_(count), storage_((big_bytes(count + 1) + 3) / 4) {
    get().words[count_] = kGuard;
  }
  explicit Record(const Number& n) : Record(static_cast<int32_t>(n.words.size())) { load(n); }

  BigReal& get() { return *reinterpret_cast<BigReal*>(storage_.data()); }
  const BigReal& get() const { return *reinterpret_cast<const BigReal*>(storage_.data()); }
  BigReal& operator*() { return get(); }

  void load(const Number& n) {
    get().sign = n.sign;
    get().exponent = n.exponent;
    for (int32_t i = 0; i < count_; ++i) get().words[i] = n.words[i];
  }
  Number number() const {
    return {get().sign, get().exponent, std::vector<int16_t>(get().words, get().words + count_)};
  }
  bool guard_intact() const { return get().words[count_] == kGuard; }

 private:
  int32_t count_;
  std::vector<int32_t> storage_;  // int32 cells keep the header aligned
};

// Success when the record holds n exactly and its guard word is untouched.
inline ::testing::AssertionResult holds(const Record& record, const Number& n) {
  if (!record.guard_intact()) return ::testing::AssertionFailure() << "guard word overwritten";
  if (record.number() == n) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "holds    " << ::testing::PrintToString(record.number())
                                       << "\nexpected " << ::testing::PrintToString(n);
}

// An mpz_t that cleans up after itself.
class Mpz {
 public:
  Mpz() { mpz_init(v_); }
  explicit Mpz(long x) { mpz_init_set_si(v_, x); }
  ~Mpz() { mpz_clear(v_); }
  Mpz(const Mpz&) = delete;
  Mpz& operator=(const Mpz&) = delete;
  mpz_ptr get() { return v_; }
  operator mpz_ptr() { return v_; }
  operator mpz_srcptr() const { return v_; }

 private:
  mpz_t v_;
};

// The integer whose base-radix digits are words, most significant first.
inline void words_to_mpz(const std::vector<int16_t>& words, mpz_ptr out) {
  mpz_set_ui(out, 0);
  for (int16_t w : words) {
    mpz_mul_ui(out, out, kRadix);
    mpz_add_ui(out, out, static_cast<unsigned long>(w));
  }
}

// The count base-radix digits of v, 0 ≤ v < radix^count.
inline std::vector<int16_t> mpz_to_words(mpz_srcptr v, int32_t count) {
  std::vector<int16_t> words(count);
  Mpz rest;
  mpz_set(rest, v);
  for (int32_t i = count - 1; i >= 0; --i) {
    words[i] = static_cast<int16_t>(mpz_fdiv_q_ui(rest, rest, kRadix));
  }
  EXPECT_EQ(mpz_sgn(rest.get()), 0) << "value needs more than " << count << " words";
  return words;
}

// Number of base-radix digits of v ≥ 0 (0 for zero).
inline int32_t word_length(mpz_srcptr v) {
  Mpz rest;
  mpz_set(rest, v);
  int32_t n = 0;
  while (mpz_sgn(rest.get()) != 0) {
    mpz_fdiv_q_ui(rest, rest, kRadix);
    ++n;
  }
  return n;
}

inline void mul_radix_power(mpz_ptr v, long k) {
  Mpz p;
  mpz_ui_pow_ui(p, kRadix, static_cast<unsigned long>(k));
  mpz_mul(v, v, p);
}

inline void div_radix_power(mpz_ptr v, long k) {  // floor division, v ≥ 0
  Mpz p;
  mpz_ui_pow_ui(p, kRadix, static_cast<unsigned long>(k));
  mpz_fdiv_q(v, v, p);
}

inline Number zero_number(int32_t count) { return {0, 0, std::vector<int16_t>(count, 0)}; }

// Normalised number from an integer 0 < v < radix^count, first word nonzero by construction
// of the caller, or zero.
inline Number number_of(int32_t sign, int32_t exponent, mpz_srcptr v, int32_t count) {
  if (mpz_sgn(v) == 0) return zero_number(count);
  return {sign, exponent, mpz_to_words(v, count)};
}

// Random words, words[0] in 1 … radix − 1: uniform words mixed with runs of radix − 1 and
// of 0, so carries and borrows travel far.
inline std::vector<int16_t> random_words(std::mt19937_64& rng, int32_t count) {
  std::vector<int16_t> w(count);
  std::uniform_int_distribution<int> word(0, kRadix - 1);
  std::uniform_int_distribution<int> style(0, 3);
  std::uniform_int_distribution<int32_t> run(1, count);
  for (int32_t i = 0; i < count;) {
    const int s = style(rng);
    const int32_t n = std::min(run(rng), count - i);
    for (int32_t k = 0; k < n; ++k, ++i) {
      w[i] = static_cast<int16_t>(s == 0 ? kRadix - 1 : s == 1 ? 0 : word(rng));
    }
  }
  if (w[0] == 0) w[0] = static_cast<int16_t>(1 + word(rng) % (kRadix - 1));
  return w;
}

// Counts 1 … 300, the shortest ones (where special cases live) drawn more often.
inline int32_t random_count(std::mt19937_64& rng) {
  std::uniform_int_distribution<int32_t> pick(0, 9);
  std::uniform_int_distribution<int32_t> small(1, 4), any(1, 300);
  return pick(rng) < 3 ? small(rng) : any(rng);
}

}  // namespace bignum_test
