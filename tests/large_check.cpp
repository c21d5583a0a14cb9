// make check-large: the cases too long for make test. A product of 2^26 terms (the longest
// transform of a run) against GMP's exact convolution, the transform against its pass-by-pass
// reference bit for bit at the lengths up to 2^26 that make test leaves out, and the margin of
// the final words of the sizes above 6 against MPFR's π. KELVORU_LARGE_SIZES=FIRST-LAST picks the sizes
// (default 7-14; size 14 needs some 4 GB and about half an hour).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "bignum/scratch_store.h"
#include "fastmul_margin.h"
#include "fft_match_reference.h"
#include "run_last_words.h"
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

// make test has every length up to 2^20 and 2^24.
TEST(Large, TransformMatchesTheReferenceBitForBitUpToTwoToThe26) {
  for (int b : {21, 22, 23, 25, 26}) expect_transforms_match_reference(1 << b);
}

TEST(Large, OnlyTheWordsTheTableReplacesWereWrong) {
  int first = 7, last = 14;
  if (const char* range = std::getenv("KELVORU_LARGE_SIZES")) {
    ASSERT_EQ(std::sscanf(range, "%d-%d", &first, &last), 2) << range;
  }
  for (int32_t k = first; k <= last; ++k) expect_last_words_margin(k);
}
