// The carry release's portable lockstep kernel.
#include "fastmul/carry_kernels.h"

#include <algorithm>

#include "fastmul/rounding_margin.h"

namespace carry_detail {

// The portable kernel: the group's chains in batches of kBatch, each batch advanced together
// (their steps overlap in the processor; more would not stay in registers). The largest
// distance of a scaled term from its integer goes to the rounding margin.
int32_t lockstep_scalar(const Constants& k, int32_t steps, const double* (&term)[kChains],
                        int16_t* (&out)[kChains], CarryPair (&c)[kChains]) {
  constexpr int32_t kBatch = 8;
  static_assert(kChains % kBatch == 0, "a group is whole batches");
  double far = 0.0;
  for (int32_t j0 = 0; j0 < kChains; j0 += kBatch) {
    for (int32_t s = 0; s < steps; ++s) {
      for (int32_t j = j0; j < j0 + kBatch; ++j) {
        out[j][-s] = release_word(k, term[j][-s], c[j]);
        far = std::max(far, distance_to_integer(k.scale * term[j][-s]));
      }
    }
  }
  rounding_margin_merge(far);
  for (int32_t j = 0; j < kChains; ++j) {
    term[j] -= steps;
    out[j] -= steps;
  }
  return steps;
}

}  // namespace carry_detail
