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
