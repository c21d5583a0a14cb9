// pair_products with AVX2: two complex pairs per vector. Compiled with -mavx2 (without -mfma:
// no fused multiply-add can appear); it runs only where cpu_has_avx2().
//
// For lanes (x0, y0, x1, y1) of b and (u0, v0, u1, v1) of s: (u, u)·(x, y) = (u·x, u·y) and
// (v, v)·(y, x) = (v·y, v·x); addsub subtracts in the even lanes and adds in the odd ones,
// giving u·x − v·y and u·y + v·x, the scalar expressions (the same products, and a sum is
// the same whichever operand comes first).
#include <immintrin.h>

#include "fastmul/pair_products.h"

namespace pair_products {

void multiply_pairs_avx2(double* b, const double* s, int32_t n) {
  int32_t j = 0;
  for (; j + 4 <= n; j += 4) {
    const __m256d xy = _mm256_loadu_pd(b + j);
    const __m256d uv = _mm256_loadu_pd(s + j);
    const __m256d uu = _mm256_movedup_pd(uv);
    const __m256d vv = _mm256_permute_pd(uv, 0xF);
    const __m256d yx = _mm256_permute_pd(xy, 0x5);
    _mm256_storeu_pd(b + j, _mm256_addsub_pd(_mm256_mul_pd(uu, xy), _mm256_mul_pd(vv, yx)));
  }
  _mm256_zeroupper();
  multiply_pairs_scalar(b + j, s + j, n - j);
}

}  // namespace pair_products
