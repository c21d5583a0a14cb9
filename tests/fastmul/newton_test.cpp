// Newton reciprocal and square root against MPFR, their seeds and helpers, their exact cases,
// and their behaviour when the scratch store fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "fastmul/newton.h"
#include "fastmul/reciprocal.h"
#include "fastmul/square_root.h"
#include "oracles/fastmul_oracle.h"
#include "store/file_io.h"
#include "store/file_io_seam.h"
#include "store/scratch_store.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"
#include "system/stop_request.h"

namespace fastmul_test {
namespace {

// Observed bounds, in units of the result's last word (see the printed figures).
constexpr double kReciprocalBound = 2.0 * kRadix;
constexpr double kRootBound = 2.0 * kRadix;
// s = 1/√x is carried to len/2 + 1 words; its error in units of word len/2.
constexpr double kReciprocalRootBound = 2.0 * kRadix;

// The I/O seam and the scratch failure flag are reset both before and after each test. A failure
// injected or a flag left set by one test then cannot fail the next one.
class Newton : public ::testing::Test {
 protected:
  void SetUp() override {
    seam_io_reset();
    scratch_clear_failure();
  }
  void TearDown() override {
    seam_io_reset();
    scratch_clear_failure();
  }
  TempDir dir;
};

// Distance of y from 1/x (or of r from √x, s from 1/√x) in units of the last of words words.
enum class Function { reciprocal, root, reciprocal_root };

// Rounds 1/x, √x or 1/√x to nearest at four words above x's precision, so MPFR's own rounding
// stays small against y's last word. It then measures y in units of its words-th word. v is
// cleared before returning, so no MPFR memory is kept between calls.
double mpfr_error(Function fn, const Record& x, const Record& y, int32_t words) {
  mpfr_t v;
  mpfr_init2(v, precision_for(x.count() + 4));
  to_mpfr(x, v);
  switch (fn) {
    case Function::reciprocal:
      mpfr_ui_div(v, 1, v, MPFR_RNDN);
      break;
    case Function::root:
      mpfr_sqrt(v, v, MPFR_RNDN);
      break;
    case Function::reciprocal_root:
      mpfr_rec_sqrt(v, v, MPFR_RNDN);
      break;
  }
  Exact exact;
  exact_from_mpfr(v, exact);
  mpfr_clear(v);
  return error_in_last_word(y, words, exact);
}

// Keeps the largest error seen so far for each function, raised with std::max by the check helpers
// and printed after each sweep.
struct Worst {
  double reciprocal = 0.0, root = 0.0, reciprocal_root = 0.0;
};

// 1/x to count words, checked against MPFR.
void check_reciprocal(const Record& x, int32_t len, Worst& worst) {
  // Takes count from x and gives y and temp the same count, while the Buffer is sized by len, the
  // transform length. The ASSERTs leave only this helper, so callers check HasFatalFailure.
  const int32_t count = x.count();
  Record y(count), temp(count);
  Buffer buf(len);
  // A return of 0 means success; ZeroAndNegativeArguments shows -1 for a zero x.
  ASSERT_EQ(big_reciprocal(count, kRadix, *x, *y, *temp, len, buf.data()), 0);
  ASSERT_FALSE(scratch_failed()) << scratch_failure_file();
  // Guards that are no longer intact would mean big_reciprocal wrote past the end of a record or
  // of the buffer.
  ASSERT_TRUE(y.guard_intact() && temp.guard_intact() && buf.guard_intact());
  ASSERT_TRUE(well_formed(y));
  EXPECT_EQ(y->sign, x->sign);
  const double err = mpfr_error(Function::reciprocal, x, y, count);
  worst.reciprocal = std::max(worst.reciprocal, err);
  EXPECT_LE(err, kReciprocalBound) << "len " << len << ", count " << count;
}

// √x to count words and 1/√x to half as many, checked against MPFR.
void check_sqrt(const Record& x, int32_t len, Worst& worst) {
  // x must be positive here, so the random sweep forces its sign to 1 before calling this. r holds
  // √x to count words, and s holds 1/√x to fewer words.
  const int32_t count = x.count();
  Record r(count), s(count);
  Buffer buf(len);
  ASSERT_EQ(big_sqrt(count, kRadix, *x, *r, *s, len, buf.data()), 0);
  ASSERT_FALSE(scratch_failed()) << scratch_failure_file();
  ASSERT_TRUE(r.guard_intact() && s.guard_intact() && buf.guard_intact());
  ASSERT_TRUE(well_formed(r));
  const double err = mpfr_error(Function::root, x, r, count);
  worst.root = std::max(worst.root, err);
  EXPECT_LE(err, kRootBound) << "len " << len << ", count " << count;
  // s is carried to half the root's words: len/2 + 1 of them when count = len + 2.
  const int32_t s_words = std::min(count / 2 + 1, len / 2 + 1);
  // For example, count 66 and len 64 give min(34, 33) = 33 words, while count 5 and len 64 give
  // min(3, 33) = 3.
  const double s_err = mpfr_error(Function::reciprocal_root, x, s, s_words);
  worst.reciprocal_root = std::max(worst.reciprocal_root, s_err);
  EXPECT_LE(s_err, kReciprocalRootBound) << "len " << len << ", count " << count;
}

// With radix 10,000: 10,000^2 = 1e8 < 2^52 ≈ 4.5e15 ≤ 10,000^4, so m is 4, and len 2 caps it at 2.
// With radix 10, 10^16 is needed, so m is 16. With radix 2, 52 rounds up to the power of two 64.
TEST(NewtonHelpers, StartingTransformLength) {
  struct Case {
    int32_t radix, len, expected;
  };
  // The smallest power of two m with radix^m ≥ 2^52, at most len.
  for (const Case& c : std::vector<Case>{{10000, 2, 2},
                                         {10000, 4, 4},
                                         {10000, 1 << 26, 4},
                                         {10, 1 << 20, 16},
                                         {10, 8, 8},
                                         {2, 1 << 20, 64}}) {
    EXPECT_EQ(transform_length_for(c.radix, c.len), c.expected) << c.radix << " " << c.len;
  }
}

TEST(NewtonHelpers, WordsToDoubleAndBack) {
  const int16_t w[] = {1, 5000, 2500};
  // {1, 5000, 2500} is 1 + 5000/10^4 + 2500/10^8 = 1.500025. With a count of 1, only the first
  // word is read.
  EXPECT_DOUBLE_EQ(words_to_double(3, kRadix, w), 1.500025);
  EXPECT_EQ(words_to_double(1, kRadix, w), 1.0);
  struct Case {
    double v;
    std::vector<int16_t> expected;
  };
  // Pi's fourth word is 3589 even though 79 follows, so the digits past the last word are dropped,
  // not rounded. 12345.0 does not fit a first word below the radix, and it comes out as the
  // largest four-word value.
  for (const Case& c : std::vector<Case>{{1.5, {1, 5000, 0, 0}},
                                         {0.5, {0, 5000, 0, 0}},
                                         {3.14159265358979, {3, 1415, 9265, 3589}},
                                         {12345.0, {9999, 9999, 9999, 9999}}}) {
    // The fifth word is set to -1 and must stay -1, which proves double_to_words writes exactly
    // count words.
    std::vector<int16_t> words(5, -1);
    double_to_words(4, kRadix, c.v, words.data());
    EXPECT_EQ(std::vector<int16_t>(words.begin(), words.begin() + 4), c.expected) << c.v;
    EXPECT_EQ(words[4], -1);
  }
}

TEST(NewtonHelpers, Seeds) {
  Record x(4), y(4), r(4), s(4);
  struct Case {
    int32_t sign, exponent;
    std::vector<int16_t> x;
    int32_t y_exponent;
    std::vector<int16_t> y;
  };
  // The reciprocal seed carries x's sign and negates its exponent. For example, -2 gives
  // -5000·radix^-1 = -0.5, and 3 gives 1/3 cut to four words.
  for (const Case& c : std::vector<Case>{{1, 0, {1}, 0, {1, 0, 0, 0}},
                                         {-1, 0, {2}, -1, {5000, 0, 0, 0}},
                                         {1, 3, {1}, -3, {1, 0, 0, 0}},
                                         {1, 0, {3}, -1, {3333, 3333, 3333, 3333}}}) {
    x.set(c.sign, c.exponent, c.x);
    reciprocal_seed(4, kRadix, *x, *y);
    EXPECT_EQ(y->sign, c.sign);
    EXPECT_EQ(y->exponent, c.y_exponent);
    EXPECT_EQ(std::vector<int16_t>(y->words, y->words + 4), c.y);
  }
  struct RootCase {
    int32_t exponent;
    std::vector<int16_t> x;
    int32_t r_exponent;
    std::vector<int16_t> r;
    int32_t s_exponent;
    std::vector<int16_t> s;
  };
  // Only the first three words are compared. For 0.5, r is about 0.7071 0678 1186 and s is about
  // 1.4142 1356.
  for (const RootCase& c : std::vector<RootCase>{
           {1, {1}, 0, {100, 0, 0}, -1, {100, 0, 0}},                  // 10,000
           {-1, {5000}, -1, {7071, 678, 1186}, 0, {1, 4142, 1356}},  // one half
           {0, {4}, 0, {2, 0, 0}, -1, {5000, 0, 0}},
           {0, {1}, 0, {1, 0, 0}, 0, {1, 0, 0}}}) {
    x.set(1, c.exponent, c.x);
    sqrt_seed(4, kRadix, *x, *r, *s);
    EXPECT_EQ(r->sign, 1);
    EXPECT_EQ(s->sign, 1);
    EXPECT_EQ(r->exponent, c.r_exponent);
    EXPECT_EQ(s->exponent, c.s_exponent);
    EXPECT_EQ(std::vector<int16_t>(r->words, r->words + 3), c.r);
    EXPECT_EQ(std::vector<int16_t>(s->words, s->words + 3), c.s);
  }
}

TEST_F(Newton, ReciprocalAndRootOfRandomNumbersMatchMpfr) {
  std::mt19937_64 rng(0x5157);
  std::uniform_int_distribution<int> exponent(-5, 5);
  Worst worst;
  for (int32_t len = 2; len <= (1 << 16); len *= 2) {
    // Four repetitions for len up to 256 and one above it, with signs alternating on the
    // reciprocal. The largest len is only reached once, which keeps the run short.
    const int reps = len <= 256 ? 4 : 1;
    for (int rep = 0; rep < reps; ++rep) {
      Record x(len + 2);
      random_number(rng, rep % 2 == 0 ? 1 : -1, exponent(rng), x);
      check_reciprocal(x, len, worst);
      // The same x is reused for the root once its sign is forced positive.
      x->sign = 1;
      check_sqrt(x, len, worst);
      // A failed ASSERT in a helper only returns from that helper, so this check ends the sweep at
      // the first fatal failure.
      if (HasFatalFailure()) return;
    }
  }
  std::printf(
      "len 2 … 2^16, count len + 2: largest error in units of the last word: 1/x %.1f, "
      "√x %.1f, 1/√x (len/2 + 1 words) %.1f\n",
      worst.reciprocal, worst.root, worst.reciprocal_root);
}

// Counts below the working length: every step works on count words.
TEST_F(Newton, ShortCountsMatchMpfr) {
  std::mt19937_64 rng(77);
  Worst worst;
  for (int32_t count : {2, 3, 5, 9, 40, 100}) {
    for (int32_t len : {4, 64, 1024}) {
      // Pairs whose count exceeds len + 2 are skipped. For example, count 9 with len 4 is skipped
      // (9 > 6), but count 5 with len 4 runs.
      if (count > len + 2) continue;
      SCOPED_TRACE("count " + std::to_string(count) + ", len " + std::to_string(len));
      Record x(count);
      random_number(rng, 1, 2, x);
      check_reciprocal(x, len, worst);
      check_sqrt(x, len, worst);
      if (HasFatalFailure()) return;
    }
  }
  std::printf("short counts: largest error 1/x %.1f, √x %.1f units of the last word\n",
              worst.reciprocal, worst.root);
}

TEST_F(Newton, ExactCasesComeOutExact) {
  struct Case {
    const char* name;
    int32_t x_sign, x_exponent;
    std::vector<int16_t> x;
    bool root;  // √x (and 1/√x), else 1/x
    int32_t sign, exponent;
    std::vector<int16_t> expected;
    int32_t s_exponent;  // 1/√x: exponent and first word, the rest 0
    int16_t s_word;
  };
  // The s fields matter only when root is true. For sqrt 0.0625 (625·radix^-1), √x is
  // 2500·radix^-1 = 0.25 and 1/√x is 4.
  const std::vector<Case> cases = {
      {"1/1", 1, 0, {1}, false, 1, 0, {1}, 0, 0},
      {"1/-2", -1, 0, {2}, false, -1, -1, {5000}, 0, 0},
      {"1/radix^3", 1, 3, {1}, false, 1, -3, {1}, 0, 0},
      {"1/0.0001", 1, -1, {1}, false, 1, 1, {1}, 0, 0},
      {"sqrt 1", 1, 0, {1}, true, 1, 0, {1}, 0, 1},
      {"sqrt 10,000", 1, 1, {1}, true, 1, 0, {100}, -1, 100},
      {"sqrt 4", 1, 0, {4}, true, 1, 0, {2}, -1, 5000},
      {"sqrt 0.0625", 1, -1, {625}, true, 1, -1, {2500}, 0, 4},
  };
  for (int32_t len : {2, 4, 64, 4096}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", len " + std::to_string(len));
      const int32_t count = len + 2;
      Record x(count), y(count), z(count), expected(count);
      x.set(c.x_sign, c.x_exponent, c.x);
      expected.set(c.sign, c.exponent, c.expected);
      Buffer buf(len);
      if (c.root) {
        ASSERT_EQ(big_sqrt(count, kRadix, *x, *y, *z, len, buf.data()), 0);
      } else {
        ASSERT_EQ(big_reciprocal(count, kRadix, *x, *y, *z, len, buf.data()), 0);
      }
      EXPECT_EQ(y->sign, c.sign);
      EXPECT_EQ(y->exponent, c.exponent);
      // Every one of the count words is compared, so a result that is only close, such as 0.4999…,
      // fails.
      EXPECT_TRUE(std::equal(y->words, y->words + count, expected->words));
      if (c.root) {
        EXPECT_EQ(z->sign, 1);
        EXPECT_EQ(z->exponent, c.s_exponent);
        EXPECT_EQ(z->words[0], c.s_word);
        // 1/√x is checked over the len/2 + 1 words it is carried to. The ASSERT stops at the first
        // nonzero word.
        for (int32_t k = 1; k < len / 2 + 1; ++k) ASSERT_EQ(z->words[k], 0) << k;
      }
      EXPECT_FALSE(scratch_failed());
    }
  }
}

// A zero x makes big_reciprocal return -1 and leave y alone. big_sqrt of zero succeeds with a zero
// root and leaves z as it was. A negative x returns -1 and leaves both y and z.
TEST_F(Newton, ZeroAndNegativeArguments) {
  Record x(6), y(6), z(6);
  Buffer buf(4);
  y.set(1, 7, {1, 2, 3, 4, 5, 6});
  z.set(-1, 9, {9, 8, 7, 6, 5, 4});
  x.set(0, 0, {});
  EXPECT_EQ(big_reciprocal(6, kRadix, *x, *y, *z, 4, buf.data()), -1);
  EXPECT_EQ(y->exponent, 7);  // untouched
  EXPECT_EQ(y->words[5], 6);
  EXPECT_EQ(big_sqrt(6, kRadix, *x, *y, *z, 4, buf.data()), 0);
  EXPECT_TRUE(well_formed(y));
  EXPECT_EQ(y->sign, 0);
  EXPECT_EQ(z->exponent, 9);  // the reciprocal root is left as it was
  x.set(-1, 0, {4});
  y.set(1, 7, {1});
  EXPECT_EQ(big_sqrt(6, kRadix, *x, *y, *z, 4, buf.data()), -1);
  EXPECT_EQ(y->exponent, 7);
  EXPECT_EQ(z->words[0], 9);
}

// A step whose residual is zero reports d + 1; a full doubling run repeats no step:
// len 4,096 takes the eleven steps d = 4 … 4,096 (six scratch opens per reciprocal step).
TEST_F(Newton, StepsReportAccuracyAndDoubleWithoutRepeats) {
  // With x = 1 and a seed of exactly 1, every residual is zero. A count of min(d + 2, 10) gives 6
  // words for d = 4 and 10 words for d = 8.
  Record x(10), y(10), temp(10), r(10), s(10);
  Buffer buf(8);
  x.set(1, 0, {1});
  for (int32_t d : {4, 8}) {
    y.set(1, 0, {1});
    EXPECT_EQ(reciprocal_step(std::min(d + 2, 10), kRadix, *x, *y, *temp, "i3.dat", d,
                              buf.data(), "i1.dat"),
              d + 1);
    r.set(1, 0, {1});
    s.set(1, 0, {1});
    int32_t cached = 0;
    EXPECT_EQ(sqrt_step(std::min(d + 2, 10), kRadix, *x, *r, *s, "i3.dat", "i4.dat", d, buf.data(),
                        "i1.dat", cached),
              d + 1);
    // sqrt_step reports through cached the d it has just worked at.
    EXPECT_EQ(cached, d);
  }
  const int32_t len = 4096;
  Record big(len + 2), inv(len + 2), tmp(len + 2);
  Buffer wide(len);
  std::mt19937_64 rng(9);
  random_number(rng, 1, 0, big);
  // The open count is reset just before the call, so only the opens of this one reciprocal are
  // counted. Its steps are 2^2 through 2^12, eleven in all.
  seam_io_reset();
  big_reciprocal(len + 2, kRadix, *big, *inv, *tmp, len, wide.data());
  EXPECT_EQ(seam_io_counts().open, 11 * 6);
}

// When the scratch store fails, or a stop is requested, the drivers stop instead of repeating
// a meaningless step, and the failure is left for the caller. A driver that misses it repeats
// its step for ever: the watchdog ends the test in seconds.
TEST_F(Newton, ScratchFailureEndsTheIterationWithTheFailureSet) {
  // A driver that ignores the failure would loop forever, so the watchdog bounds the test at 30
  // seconds.
  const Watchdog watchdog(std::chrono::seconds(30));
  struct Case {
    IoOp op;
    long k;  // 0: no failing call but a stop request
  };
  const int32_t len = 1024;
  std::mt19937_64 rng(13);
  Record x(len + 2), y(len + 2), z(len + 2);
  random_number(rng, 1, 0, x);
  Buffer buf(len);
  for (bool root : {false, true}) {
    // The faults are the first and ninth writes, the first read, the fifth open, and, with k 0, a
    // stop request with no failing call.
    for (const Case& c : std::vector<Case>{
             {IoOp::write, 1}, {IoOp::write, 9}, {IoOp::read, 1}, {IoOp::open, 5},
             {IoOp::open, 0}}) {
      SCOPED_TRACE(std::string(root ? "sqrt" : "reciprocal") + ", io op " +
                   std::to_string(static_cast<int>(c.op)) + " #" + std::to_string(c.k));
      seam_io_reset();
      scratch_clear_failure();
      seam_io_fail_at(c.op, c.k);
      // The stop is withdrawn once the call has returned, so it cannot stop later cases or tests.
      if (c.k == 0) request_run_stop();
      if (root) {
        big_sqrt(len + 2, kRadix, *x, *y, *z, len, buf.data());
      } else {
        big_reciprocal(len + 2, kRadix, *x, *y, *z, len, buf.data());
      }
      // A stop request is expected to set the scratch failure flag as an injected I/O fault does.
      EXPECT_TRUE(scratch_failed());
      withdraw_run_stop();
      EXPECT_TRUE(buf.guard_intact() && y.guard_intact() && z.guard_intact());
    }
  }
}

// A single input at the largest length tried here, 2^20, with exponent -1, checked once for each
// function.
TEST_F(Newton, LengthTwoToTheTwentyMatchesMpfr) {
  const int32_t len = 1 << 20;
  std::mt19937_64 rng(2020);
  Record x(len + 2);
  random_number(rng, 1, -1, x);
  Worst worst;
  check_reciprocal(x, len, worst);
  check_sqrt(x, len, worst);
  std::printf("len 2^20: error 1/x %.1f, √x %.1f, 1/√x %.1f units of the last word\n",
              worst.reciprocal, worst.root, worst.reciprocal_root);
}

}  // namespace
}  // namespace fastmul_test
