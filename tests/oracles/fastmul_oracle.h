// Test helpers of the transform multiplication: records with guard words, random and
// patterned operands, a transform buffer with guard slots, and the distance of a result from
// an exact value (a GMP product or an MPFR reciprocal or root) in units of its last word.
#pragma once

#include <gmp.h>
#include <mpfr.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bignum/big_real.h"

namespace fastmul_test {

constexpr int32_t kRadix = 10000;
constexpr int16_t kGuard = 0x5a5a;  // a word no operation may write
constexpr int32_t kGuardWords = 4;

// Storage for a record of count words followed by guard words.
class Record {
 public:
  explicit Record(int32_t count);
  BigReal& operator*() { return *reinterpret_cast<BigReal*>(storage_.data()); }
  const BigReal& operator*() const { return *reinterpret_cast<const BigReal*>(storage_.data()); }
  BigReal* operator->() { return &**this; }
  const BigReal* operator->() const { return &**this; }
  int32_t count() const { return count_; }
  bool guard_intact() const;
  // Sets the number from a sign, an exponent and its words (the rest of the count is 0).
  void set(int32_t sign, int32_t exponent, const std::vector<int16_t>& words);
  // Copies sign, exponent and the first count words of another record.
  void copy_from(const Record& other);

 private:
  int32_t count_;
  std::vector<int32_t> storage_;  // int32 cells keep the header aligned
};

// A transform buffer of len + 2 doubles between guard slots that no routine may write.
class Buffer {
 public:
  explicit Buffer(int32_t len);
  double* data() { return cells_.data() + 1; }
  bool guard_intact() const;

 private:
  std::vector<double> cells_;
};

// A normalised number of count words: first word 1 … radix − 1, the others uniform.
void random_number(std::mt19937_64& rng, int32_t sign, int32_t exponent, Record& x);

// True when x is zero (sign 0, exponent 0, all words 0) or a normalised nonzero number.
bool well_formed(const Record& x);

// An exact value num × 10^pow10 × 2^pow2.
struct Exact {
  Exact();
  ~Exact();
  Exact(const Exact&) = delete;
  Exact& operator=(const Exact&) = delete;
  mpz_t num;
  int64_t pow10 = 0;
  int64_t pow2 = 0;
};

// The exact value of the first words words of x.
void exact_value(const Record& x, int32_t words, Exact& e);
// The exact product of the first wa words of a and the first wb words of b.
void exact_product(const Record& a, int32_t wa, const Record& b, int32_t wb, Exact& e);
// |x − exact| in units of x's last word (word words − 1); x nonzero.
double error_in_last_word(const Record& x, int32_t words, const Exact& exact);

// MPFR values of a record, and back to an exact value.
mpfr_prec_t precision_for(int32_t words);
void to_mpfr(const Record& x, mpfr_t out);
void exact_from_mpfr(const mpfr_t v, Exact& e);

}  // namespace fastmul_test
