// The blocked, vectorised transform against the pass-by-pass reference (oracles/fft_reference.h): the
// same bits for every power of two n from 4 to 2^20 and for 2^24 (make check-large adds the
// other lengths up to 2^26), for the permutation, both complex drivers and both directions of
// the real transform; and every kernel set (SSE2 and, where the processor has it, AVX2)
// against the reference pass by pass.
#include <gtest/gtest.h>

#include <vector>

#include "fft/kernels.h"
#include "oracles/fft_match_reference.h"
#include "oracles/fft_oracle.h"
#include "oracles/fft_reference.h"
#include "system/cpu_features.h"

namespace {

using fft_detail::FftKernels;

TEST(FastTransform, MatchesTheReferenceBitForBit) {
  for (int n = 4; n <= (1 << 20); n *= 2) expect_transforms_match_reference(n);
}

// The C library's twiddles, the source where SLEEF or AVX2 is missing.
TEST(FastTransform, MatchesTheReferenceBitForBitWithTheLibrarysTwiddles) {
  LibraryTwiddles library;
  ASSERT_FALSE(fft_trig_vectorised());
  for (int n = 4; n <= (1 << 20); n *= 2) expect_transforms_match_reference(n);
}

TEST(FastTransform, MatchesTheReferenceBitForBitAtTwoToThe24) {
  expect_transforms_match_reference(1 << 24);
}

std::vector<const FftKernels*> kernel_sets() {
  std::vector<const FftKernels*> sets = {&fft_detail::kernels_sse2};
  if (cpu_has_avx2()) sets.push_back(&fft_detail::kernels_avx2);
  return sets;
}

// Every kernel of every set, run over a whole pass, against the reference pass. The first
// pass goes in chunks of 3 groups so that the one-at-a-time tails are exercised too.
TEST(FastTransform, EveryKernelSetMatchesTheReferencePasses) {
  const double c = 0.70710678118654757;  // cos(π/4), as every pass computes it
  for (const FftKernels* k : kernel_sets()) {
    SCOPED_TRACE(k == &fft_detail::kernels_sse2 ? "SSE2" : "AVX2");
    for (int n = 4; n <= (1 << 16); n *= 2) {
      SCOPED_TRACE(n);
      const std::vector<double> x = random_doubles(n, n + 12);
      for (int l = 2; 8 * l <= n; l *= 8) {
        std::vector<double> fast = x, ref = x;
        if (l == 2) {
          for (int g = 0; g < n / 16; g += 3) {
            k->forward.first_pass_groups(n, fast.data(), g, std::min(3, n / 16 - g), c);
          }
        } else {
          for (int g = 0; g < n / (8 * l); ++g) k->forward.radix8_group(n, l, fast.data(), g, c);
        }
        ref_radix8_pass(n, l, ref.data());
        EXPECT_TRUE(same_bits(fast, ref)) << "radix-8 pass of span " << l;
      }
      for (bool conj : {false, true}) {
        std::vector<double> fast = x, ref = x;
        k->radix2_close(n / 2, fast.data(), 0, n / 2, conj);
        ref_radix2_close(n / 2, ref.data(), conj);
        EXPECT_TRUE(same_bits(fast, ref)) << "radix-2 " << conj;
        if (n >= 8) {
          fast = x, ref = x;
          k->radix4_close(n / 4, fast.data(), 0, n / 4, conj);
          ref_radix4_close(n / 4, ref.data(), conj);
          EXPECT_TRUE(same_bits(fast, ref)) << "radix-4 " << conj;
        }
      }
      if (n >= 16) {
        std::vector<double> fast = x, ref = x;
        k->radix8_close_conj(n / 8, fast.data(), 0, n / 8, c);
        ref_radix8_close_conj(n / 8, ref.data());
        EXPECT_TRUE(same_bits(fast, ref)) << "radix-8 conjugating";
      }
    }
  }
}

}  // namespace
