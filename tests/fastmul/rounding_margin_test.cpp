// The rounding margin at the longest transforms of make test: products of 2^21 and 2^22 terms
// against GMP, for random words and for the word patterns whose terms are largest.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "fastmul/transform_mul.h"
#include "oracles/product_margin.h"
#include "store/file_io.h"
#include "store/file_io_seam.h"
#include "store/scratch_store.h"
#include "support/temp_dir.h"

namespace fastmul_test {
namespace {

// Each factor carries len/2 + 1 words into the transform. Balanced, a word of 4,999 stays
// +4,999 and a word of 5,000 becomes −5,000 (−4,999 above a lent one): all such words make
// every term of the convolution as large as it can be, about (len/2)·5,000², and its rounding
// error with it. Random words sum with random signs and stay far smaller; all 9,999 balance to
// −1. At the longest lengths (docs/accuracy.md) the extreme patterns lie outside what the
// double transform can round: the design holds for the numbers of a run, whose words are
// random, not for every factor. At 2^21 and 2^22 they still round right.
// The words of a factor: random (a fixed seed), or every word the same.
struct Case {
  const char* name;
  int16_t word;  // 0: random words
  int lg;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name << ", len 2^" << c.lg; }

void fill(const Case& c, std::mt19937_64& rng, Record& x) {
  if (c.word == 0) {
    random_number(rng, 1, 0, x);
  } else {
    x.set(1, 0, std::vector<int16_t>(x.count(), c.word));
  }
}

class RoundingMargin : public ::testing::TestWithParam<Case> {};

TEST_P(RoundingMargin, ProductAgainstGmp) {
  const Case& c = GetParam();
  TempDir dir;
  seam_io_reset();
  scratch_clear_failure();
  std::mt19937_64 rng(22);
  const int32_t len = int32_t{1} << c.lg;
  Record a(len + 2), b(len + 2);
  fill(c, rng, a);
  fill(c, rng, b);
  const Margin m = one_transform_margin(a, b, len);
  std::printf("%s, len 2^%d: largest distance from an integer %.3e, from the exact term %.3e\n",
              c.name, c.lg, m.distance, m.error);
  EXPECT_LT(m.error, kDigitsRight);
  EXPECT_EQ(m.distance, m.error);  // every term's nearest integer is the exact one
  EXPECT_FALSE(scratch_failed()) << scratch_failure_file();
  seam_io_reset();
}

INSTANTIATE_TEST_SUITE_P(
    Words, RoundingMargin,
    ::testing::Values(Case{"random words", 0, 22}, Case{"all 9999", 9999, 22},
                      Case{"all 4999 (balanced +4999)", 4999, 21},
                      Case{"all 5000 (balanced -5000, -4999)", 5000, 21},
                      Case{"all 4999 (balanced +4999)", 4999, 22},
                      Case{"all 5000 (balanced -5000, -4999)", 5000, 22}),
    [](const ::testing::TestParamInfo<Case>& info) {
      const Case& c = info.param;
      return (c.word == 0 ? std::string("random") : "all" + std::to_string(c.word)) + "_len2e" +
             std::to_string(c.lg);
    });

}  // namespace
}  // namespace fastmul_test
