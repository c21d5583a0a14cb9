// pair_products: the complex products of a pointwise product, pair by pair (internal to
// fastmul). Every form gives bit for bit the scalar expressions of multiply_pairs.
#pragma once

#include <cstdint>

namespace pair_products {

// b[j] = u·x − v·y and b[j + 1] = u·y + v·x for each pair (x, y) = (b[j], b[j + 1]) of
// b[0 … n − 1] and (u, v) = (s[j], s[j + 1]), n even; products and sums exactly as written
// (no fused multiply-add). The widest form the processor runs.
void multiply_pairs(double* b, const double* s, int32_t n);

// The portable form, and two pairs per 256-bit vector (only where AVX2 runs): the lanes
// form u·x, u·y and v·y, v·x and then subtract in the even lanes and add in the odd ones.
void multiply_pairs_scalar(double* b, const double* s, int32_t n);
void multiply_pairs_avx2(double* b, const double* s, int32_t n);

}  // namespace pair_products
