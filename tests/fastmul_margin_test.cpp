// The rounding margin at the longest transforms of make test: products of 2^21 and 2^22 terms
// against GMP, for random words and for the word patterns whose terms are largest.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bignum/file_io.h"
#include "bignum/scratch_store.h"
#include "fastmul/transform_mul.h"
#include "fastmul_margin.h"
#include "support/temp_dir.h"

namespace fastmul_test {
namespace {

// Each factor carries len/2 + 1 words into the transform. Balanced, a word of 4,999 stays
// +4,999 and a word of 5,000 becomes −5,000 (−4,999 above a lent one): all such words make
// every term of the convolution as large as it can be, about (len/2)·5,000², and its rounding
// error with it. Random words sum with random signs and stay far smaller; all 9,999 balance to
// −1. From 2^22 on the extreme patterns lie outside what the double transform can round:
// the design holds for the numbers of a run, whose words are random, not for every factor.
TEST(RoundingMargin, ProductsOfTwoToTheTwentyTwoTermsAgainstGmp) {
  TempDir dir;
  io_reset();
  scratch_clear_failure();
  std::mt19937_64 rng(22);
  using Fill = std::function<void(Record&)>;
  const auto all = [](int16_t w) {
    return Fill([w](Record& x) { x.set(1, 0, std::vector<int16_t>(x.count(), w)); });
  };
  const Fill random = [&rng](Record& x) { random_number(rng, 1, 0, x); };
  struct Case {
    const char* name;
    Fill fill;
    int lg;
    bool right;  // within the design's limit: every term rounds to the right integer
  };
  const Case cases[] = {
      {"random words", random, 22, true},
      {"all 9999", all(9999), 22, true},
      {"all 4999 (balanced +4999)", all(4999), 21, true},
      {"all 5000 (balanced -5000, -4999)", all(5000), 21, true},
      {"all 4999 (balanced +4999)", all(4999), 22, false},
      {"all 5000 (balanced -5000, -4999)", all(5000), 22, false},
  };
  for (const Case& c : cases) {
    const int32_t len = int32_t{1} << c.lg;
    const std::string what = std::string(c.name) + ", len 2^" + std::to_string(c.lg);
    Record a(len + 2), b(len + 2);
    c.fill(a);
    c.fill(b);
    const Margin m = one_transform_margin(a, b, len);
    std::printf("%-34s len 2^%d: largest distance from an integer %.3e, from the exact term "
                "%.3e\n", c.name, c.lg, m.distance, m.error);
    if (c.right) {
      EXPECT_LT(m.error, kDigitsRight) << what;
      EXPECT_EQ(m.distance, m.error) << what;  // every term's nearest integer is the exact one
    } else {
      EXPECT_GE(m.error, kDigitsRight) << what << ": rounds right beyond the design's limit";
    }
  }
  EXPECT_FALSE(scratch_failed()) << scratch_failure_file();
  io_reset();
}

}  // namespace
}  // namespace fastmul_test
