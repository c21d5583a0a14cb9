// Test helpers of the transform multiplication (see oracles/fastmul_oracle.h).
#include "oracles/fastmul_oracle.h"

#include <cmath>
#include <cstdio>

namespace fastmul_test {

// Rounds the byte size of count plus guard words up to whole int32 cells and zero-fills them, so
// the header, all words and the guard words start at 0 before the guards are marked.
Record::Record(int32_t count)
    : count_(count), storage_((big_bytes(count + kGuardWords) + 3) / 4, 0) {
  for (int32_t k = 0; k < kGuardWords; ++k) (**this).words[count_ + k] = kGuard;
}

// Every guard word is checked, not only the first, so a write that runs a few words past the end
// is caught.
bool Record::guard_intact() const {
  for (int32_t k = 0; k < kGuardWords; ++k) {
    if ((**this).words[count_ + k] != kGuard) return false;
  }
  return true;
}

void Record::set(int32_t sign, int32_t exponent, const std::vector<int16_t>& words) {
  BigReal& x = **this;
  x.sign = sign;
  x.exponent = exponent;
  for (int32_t k = 0; k < count_; ++k) {
    // Words beyond the given vector become 0, and given words beyond count are ignored.
    x.words[k] = k < static_cast<int32_t>(words.size()) ? words[k] : 0;
  }
}

void Record::copy_from(const Record& other) {
  BigReal& x = **this;
  x.sign = other->sign;
  x.exponent = other->exponent;
  // Reads count_ words of other, so other must hold at least as many words as this record.
  for (int32_t k = 0; k < count_; ++k) x.words[k] = other->words[k];
}

// Cells are laid out as one front guard, len + 2 data cells starting at data(), then one back
// guard: len + 4 in all.
Buffer::Buffer(int32_t len) : cells_(static_cast<size_t>(len) + 4, 0.0) {
  cells_.front() = 12345.0;
  cells_.back() = 12345.0;
}

bool Buffer::guard_intact() const { return cells_.front() == 12345.0 && cells_.back() == 12345.0; }

void random_number(std::mt19937_64& rng, int32_t sign, int32_t exponent, Record& x) {
  std::uniform_int_distribution<int> lead(1, kRadix - 1);
  std::uniform_int_distribution<int> word(0, kRadix - 1);
  x->sign = sign;
  x->exponent = exponent;
  // A nonzero first word keeps the number normalised, as well_formed requires.
  x->words[0] = static_cast<int16_t>(lead(rng));
  for (int32_t k = 1; k < x.count(); ++k) x->words[k] = static_cast<int16_t>(word(rng));
}

bool well_formed(const Record& x) {
  for (int32_t k = 0; k < x.count(); ++k) {
    if (x->words[k] < 0 || x->words[k] >= kRadix) return false;
  }
  if (x->sign == 0) {
    if (x->exponent != 0) return false;
    for (int32_t k = 0; k < x.count(); ++k) {
      if (x->words[k] != 0) return false;
    }
    return true;
  }
  return (x->sign == 1 || x->sign == -1) && x->words[0] >= 1;
}

Exact::Exact() { mpz_init(num); }
Exact::~Exact() { mpz_clear(num); }

namespace {

// The signed integer of x's first words words, most significant first.
void mantissa(const Record& x, int32_t words, mpz_t m) {
  // Each word becomes four zero-padded decimal digits, so words {12, 3456} read as "00123456",
  // that is 123456.
  std::string digits(static_cast<size_t>(words) * 4, '0');
  char cell[8];
  for (int32_t k = 0; k < words; ++k) {
    std::snprintf(cell, sizeof cell, "%04d", x->words[k]);
    digits.replace(static_cast<size_t>(k) * 4, 4, cell, 4);
  }
  mpz_set_str(m, digits.c_str(), 10);
  if (x->sign < 0) mpz_neg(m, m);
  // A zero sign gives 0 whatever the words hold.
  if (x->sign == 0) mpz_set_ui(m, 0);
}

}  // namespace

void exact_value(const Record& x, int32_t words, Exact& e) {
  mantissa(x, words, e.num);
  // The last word counts units of 10^(4u) with u = exponent − (words − 1); exponent 2 with 3 words
  // gives pow10 = 0.
  e.pow10 = 4 * (static_cast<int64_t>(x->exponent) - (words - 1));
  e.pow2 = 0;
}

void exact_product(const Record& a, int32_t wa, const Record& b, int32_t wb, Exact& e) {
  Exact eb;
  exact_value(a, wa, e);
  exact_value(b, wb, eb);
  mpz_mul(e.num, e.num, eb.num);
  e.pow10 += eb.pow10;
}

double error_in_last_word(const Record& x, int32_t words, const Exact& exact) {
  // |M·10^(4u) − num·10^p10·2^p2| / 10^(4u) with M the mantissa and u the last word's power.
  mpz_t a, b, den, t;
  mpz_inits(a, b, den, t, nullptr);
  mantissa(x, words, a);
  mpz_set(b, exact.num);
  mpz_set_ui(den, 1);
  // Both sides are scaled by powers of 10 and 2 onto one integer denominator den, so the
  // difference is exact before it is turned into a double.
  const int64_t u = static_cast<int64_t>(x->exponent) - (words - 1);
  const int64_t q10 = exact.pow10 - 4 * u;
  mpz_ui_pow_ui(t, 10, static_cast<unsigned long>(q10 < 0 ? -q10 : q10));
  if (q10 < 0) {
    mpz_mul(a, a, t);
    mpz_mul(den, den, t);
  } else {
    mpz_mul(b, b, t);
  }
  if (exact.pow2 < 0) {
    mpz_mul_2exp(a, a, static_cast<mp_bitcnt_t>(-exact.pow2));
    mpz_mul_2exp(den, den, static_cast<mp_bitcnt_t>(-exact.pow2));
  } else {
    mpz_mul_2exp(b, b, static_cast<mp_bitcnt_t>(exact.pow2));
  }
  mpz_sub(a, a, b);
  mpz_abs(a, a);
  long ea = 0;
  long ed = 0;
  // Mantissa and binary exponent are taken apart so that huge numerators or denominators do not
  // overflow a double before the division.
  const double ma = mpz_get_d_2exp(&ea, a);
  const double md = mpz_get_d_2exp(&ed, den);
  mpz_clears(a, b, den, t, nullptr);
  return std::ldexp(ma / md, static_cast<int>(ea - ed));
}

mpfr_prec_t precision_for(int32_t words) {
  // About log2(10) bits per decimal digit, four digits per word, plus 64 spare bits.
  return static_cast<mpfr_prec_t>(std::ceil(words * 4 * 3.3219280948873623)) + 64;
}

void to_mpfr(const Record& x, mpfr_t out) {
  Exact e;
  exact_value(x, x.count(), e);
  mpz_t p;
  mpz_init(p);
  // Each step rounds to the precision out was set up with.
  mpfr_set_z(out, e.num, MPFR_RNDN);
  mpz_ui_pow_ui(p, 10, static_cast<unsigned long>(e.pow10 < 0 ? -e.pow10 : e.pow10));
  if (e.pow10 < 0) {
    mpfr_div_z(out, out, p, MPFR_RNDN);
  } else {
    mpfr_mul_z(out, out, p, MPFR_RNDN);
  }
  mpz_clear(p);
}

void exact_from_mpfr(const mpfr_t v, Exact& e) {
  // mpfr_get_z_2exp returns the binary exponent, so v = num × 2^pow2 exactly.
  e.pow2 = mpfr_get_z_2exp(e.num, v);
  e.pow10 = 0;
}

}  // namespace fastmul_test
