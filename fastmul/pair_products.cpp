// pair_products: the portable form and the choice of the widest one.
#include "fastmul/pair_products.h"

#include "system/cpu_features.h"

namespace pair_products {

void multiply_pairs_scalar(double* b, const double* s, int32_t n) {
  for (int32_t j = 0; j < n; j += 2) {
    const double u = s[j];
    const double v = s[j + 1];
    const double x = b[j];
    const double y = b[j + 1];
    b[j] = u * x - v * y;
    b[j + 1] = u * y + v * x;
  }
}

void multiply_pairs(double* b, const double* s, int32_t n) {
  static const auto wide = cpu_has_avx2() ? multiply_pairs_avx2
                                                           : multiply_pairs_scalar;
  wide(b, s, n);
}

}  // namespace pair_products
