/*
 * Checks that the fast transforms and the pass-by-pass reference give identical bits on seeded
 * data. The permutation is checked first and fatally, since both complex drivers then start from
 * its output. Next come the forward and backward complex drivers, then the real transform forward,
 * then backward both from its spectrum and from raw data.
 */
#include "oracles/fft_match_reference.h"

#include <gtest/gtest.h>

#include <cstring>

#include "fft/complex_fft.h"
#include "fft/real_fft.h"
#include "oracles/fft_oracle.h"
#include "oracles/fft_reference.h"

bool same_bits(const std::vector<double>& x, const std::vector<double>& y) {
  // Compares bytes, so 0.0 and −0.0 differ and identical NaNs match.
  return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(double)) == 0;
}

void expect_transforms_match_reference(int n) {
  SCOPED_TRACE(n);
  // Seed n + 11 gives each length its own data.
  const std::vector<double> x = random_doubles(n, n + 11);
  std::vector<double> fast = x, ref = x;
  bit_reverse_permute(n, fast.data());
  ref_bit_reverse_permute(n, ref.data());
  ASSERT_TRUE(same_bits(fast, ref)) << "permutation";
  std::vector<double> permuted = ref;

  complex_fft_forward(n, fast.data());
  ref_complex_fft_forward(n, ref.data());
  EXPECT_TRUE(same_bits(fast, ref)) << "complex forward";

  fast = permuted, ref = permuted;
  complex_fft_backward(n, fast.data());
  ref_complex_fft_backward(n, ref.data());
  EXPECT_TRUE(same_bits(fast, ref)) << "complex backward";

  fast = x, ref = x;
  real_fft(n, 1, fast.data());
  ref_real_fft(n, 1, ref.data());
  EXPECT_TRUE(same_bits(fast, ref)) << "real forward";

  // Backward from the spectrum, as the multiplication does, and from arbitrary data.
  real_fft(n, -1, fast.data());
  ref_real_fft(n, -1, ref.data());
  EXPECT_TRUE(same_bits(fast, ref)) << "real backward of the spectrum";
  fast = x, ref = x;
  real_fft(n, -1, fast.data());
  ref_real_fft(n, -1, ref.data());
  EXPECT_TRUE(same_bits(fast, ref)) << "real backward";
}
