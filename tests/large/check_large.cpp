// make check-large: the cases too long for make test. A product of 2^26 terms (the longest
// transform of a run) against GMP's exact convolution, the margin of the final words of the
// sizes above 6 against MPFR's π, and rows 11 … 14 of the tables of final words and of result
// digests against the pi command's decimals (make test checks rows 0 … 10: rows 0 … 9 against
// MPFR's, row 10 against the pi command's; tests/results/result_files_test.cpp).
// KELVORU_LARGE_SIZES=FIRST-LAST picks the sizes (default 7-14; size 14 needs some 4 GB and
// about half an hour, and the pi command's 268,435,456 decimals as long again).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "fft/trig.h"
#include "oracles/fft_match_reference.h"
#include "oracles/last_words.h"
#include "oracles/product_margin.h"
#include "oracles/table_rows.h"
#include "store/scratch_store.h"
#include "support/pi_digits.h"
#include "support/temp_dir.h"

namespace {

// The scratch files on a memory file system where there is one.
class Setting : public ::testing::Environment {
 public:
  void SetUp() override {
    if (access("/dev/shm", W_OK) == 0) setenv("TMPDIR", "/dev/shm", 0);
  }
};
const auto* setting = ::testing::AddGlobalTestEnvironment(new Setting);

}  // namespace

TEST(Large, ProductOfTwoToTheTwentySixRandomTermsAgainstGmp) {
  using namespace fastmul_test;
  TempDir dir;
  const int32_t len = int32_t{1} << 26;
  std::mt19937_64 rng(26);
  Record a(len + 2), b(len + 2);
  random_number(rng, 1, 0, a);
  random_number(rng, 1, 0, b);
  const Margin m = one_transform_margin(a, b, len);
  std::printf("random words, len 2^26: largest distance from an integer %.3e, from the exact "
              "term %.3e\n", m.distance, m.error);
  EXPECT_LT(m.error, kDigitsRight);
  EXPECT_EQ(m.distance, m.error);
  EXPECT_FALSE(scratch_failed());
}

namespace {

// The rounding margin of docs/accuracy.md: the largest distance of a product's term from the
// exact term, per length and kind of words: with the spectrum in natural order and the C
// library's twiddles (the source before SLEEF's) and SLEEF's, and with the spectrum in
// bit-reversed order as products run now; three significant digits, so a change of the
// arithmetic shows.
struct MarginRow {
  int lg;         // the length 2^lg
  int16_t word;   // every word of both factors; 0: random words (seed lg)
  double scalar, vectorised;  // the largest error in natural order with either source
  double reversed;            // in bit-reversed order with SLEEF's twiddles
};

const MarginRow kMarginTable[] = {
    {10, 9999, 1.99e-08, 1.99e-08, 5.56e-09},
    {10, 4999, 5.72e-06, 5.72e-06, 7.63e-06},
    {10, 0, 3.35e-07, 3.28e-07, 2.83e-07},
    {11, 9999, 8.94e-08, 8.94e-08, 4.61e-09},
    {11, 4999, 1.72e-05, 1.53e-05, 1.14e-05},
    {11, 0, 7.15e-07, 7.15e-07, 5.96e-07},
    {12, 9999, 8.94e-08, 8.94e-08, 4.15e-09},
    {12, 4999, 5.34e-05, 5.34e-05, 3.05e-05},
    {12, 0, 1.01e-06, 1.25e-06, 8.34e-07},
    {13, 9999, 5.96e-08, 5.96e-08, 3.06e-09},
    {13, 4999, 0.000107, 0.000107, 9.16e-05},
    {13, 0, 1.67e-06, 1.67e-06, 1.13e-06},
    {14, 9999, 8.94e-08, 8.94e-08, 2.82e-09},
    {14, 4999, 0.000244, 0.000244, 0.000137},
    {14, 0, 3.34e-06, 3.22e-06, 1.91e-06},
    {15, 9999, 1.18e-07, 1.18e-07, 2.98e-09},
    {15, 4999, 0.00061, 0.000641, 0.000366},
    {15, 0, 6.59e-06, 6.44e-06, 3.34e-06},
    {16, 9999, 1.64e-07, 1.64e-07, 2.58e-09},
    {16, 4999, 0.00122, 0.00122, 0.000732},
    {16, 0, 1.28e-05, 1.24e-05, 5.01e-06},
    {17, 9999, 4.17e-07, 4.17e-07, 2.57e-09},
    {17, 4999, 0.00317, 0.0033, 0.00122},
    {17, 0, 3.1e-05, 3.1e-05, 6.68e-06},
    {18, 9999, 1.19e-06, 1.19e-06, 2.62e-09},
    {18, 4999, 0.00732, 0.0083, 0.00366},
    {18, 0, 0.000112, 0.000113, 1.14e-05},
    {19, 9999, 6.26e-07, 6.26e-07, 2.55e-09},
    {19, 4999, 0.0254, 0.0259, 0.00781},
    {19, 0, 0.000101, 9.97e-05, 1.62e-05},
    {20, 9999, 7.45e-07, 7.45e-07, 2.61e-09},
    {20, 4999, 0.0977, 0.0957, 0.00977},
    {20, 0, 0.000192, 0.000193, 2.38e-05},
    {21, 9999, 6.87e-07, 6.87e-07, 2.65e-09},
    {21, 4999, 0.277, 0.277, 0.0332},
    {21, 0, 0.000328, 0.000336, 3.81e-05},
    {22, 9999, 3.55e-06, 3.55e-06, 2.63e-09},
    {22, 4999, 1.66, 1.66, 0.0625},
    {22, 0, 0.00131, 0.00131, 5.44e-05},
    {23, 9999, 4.44e-06, 4.44e-06, 2.62e-09},
    {23, 4999, 1.66, 1.69, 0.125},
    {23, 0, 0.00257, 0.00258, 8.01e-05},
    {24, 9999, 9.08e-07, 9.08e-07, 2.63e-09},
    {24, 4999, 1.81, 1.83, 0.312},
    {24, 0, 0.00223, 0.00223, 0.000134},
    {25, 9999, 1.04e-05, 1.04e-05, 2.64e-09},
    {25, 4999, 32, 31.9, 0.531},
    {25, 0, 0.0125, 0.0125, 0.000206},
    {26, 9999, 8.49e-06, 8.49e-06, 2.64e-09},
    {26, 4999, 29, 29, 1.12},
    {26, 0, 0.0136, 0.0136, 0.000275},
};

}  // namespace

// KELVORU_MARGIN_LENGTHS=FIRST-LAST picks the lengths 2^FIRST … 2^LAST (default 10-26; 2^26
// takes a few minutes and some 3 GB).
TEST(Large, RoundingMarginTable) {
  using namespace fastmul_test;
  int first = 10, last = 26;
  if (const char* range = std::getenv("KELVORU_MARGIN_LENGTHS")) {
    ASSERT_EQ(std::sscanf(range, "%d-%d", &first, &last), 2) << range;
  }
  const bool vectorised = fft_trig_vectorised();
  for (const MarginRow& row : kMarginTable) {
    if (row.lg < first || row.lg > last) continue;
    TempDir dir;
    const int32_t len = int32_t{1} << row.lg;
    std::mt19937_64 rng(row.lg);
    Record a(len + 2), b(len + 2);
    for (Record* x : {&a, &b}) {
      if (row.word == 0) {
        random_number(rng, 1, 0, *x);
      } else {
        x->set(1, 0, std::vector<int16_t>(x->count(), row.word));
      }
    }
    const MarginColumns m = one_transform_margins(a, b, len);
    std::printf("{%d, %d, %.3g, %.3g, %.3g},\n", row.lg, row.word, m.scalar.error,
                m.vectorised.error, m.reversed.error);
    std::fflush(stdout);
    const double expected_vectorised = vectorised ? row.vectorised : row.scalar;
    EXPECT_NEAR(m.scalar.error, row.scalar, 0.005 * row.scalar) << row.lg << " " << row.word;
    EXPECT_NEAR(m.vectorised.error, expected_vectorised, 0.005 * expected_vectorised)
        << row.lg << " " << row.word;
    // Without SLEEF the bit-reversed order has no figure of its own in the table.
    if (vectorised) {
      EXPECT_NEAR(m.reversed.error, row.reversed, 0.005 * row.reversed)
          << row.lg << " " << row.word;
    }
    EXPECT_FALSE(scratch_failed());
  }
}

namespace {

// The sizes KELVORU_LARGE_SIZES picks, none below from: first … last.
struct Sizes {
  int first, last;
};
Sizes large_sizes(int from) {
  Sizes s{7, 14};
  if (const char* range = std::getenv("KELVORU_LARGE_SIZES")) {
    EXPECT_EQ(std::sscanf(range, "%d-%d", &s.first, &s.last), 2) << range;
  }
  s.first = std::max(s.first, from);
  return s;
}

}  // namespace

// make test has every length up to 2^20 and 2^24.
TEST(Large, TransformMatchesTheReferenceBitForBitUpToTwoToThe26) {
  for (int b : {21, 22, 23, 25, 26}) expect_transforms_match_reference(1 << b);
}

TEST(Large, OnlyTheWordsTheTableReplacesWereWrong) {
  const Sizes s = large_sizes(7);
  for (int32_t k = s.first; k <= s.last; ++k) expect_last_words_margin(k);
}

// Rows 11 … 14, the ones make test leaves out, from the pi command's decimals of the largest
// size picked (each smaller row is a prefix of them).
TEST(Large, TableRowsElevenToFourteenAreThePiCommandsDecimals) {
  const Sizes s = large_sizes(11);
  if (s.first > s.last) GTEST_SKIP() << "no size above 10 picked";
  const std::string pi = pi_command_decimals(table_row_decimals(s.last));
  ASSERT_FALSE(pi.empty()) << "the pi command (Debian package pi) did not give "
                           << table_row_decimals(s.last) << " decimals";
  for (int k = s.first; k <= s.last; ++k) {
    expect_final_words_row(k, pi);
    expect_digest_row(k, pi);
  }
}
