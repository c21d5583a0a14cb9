// Internal to carry_release: the step of the carry release and the kernels that advance the
// chains of one group side by side. Every kernel gives bit for bit the words and pairs of
// release_word applied chain by chain.
#pragma once

#include <cstdint>

#include "fastmul/carry_release.h"

namespace carry_detail {

// The chains of one group.
constexpr int32_t kChains = carry_chains_per_group;

// The constants of the release, formed exactly as buffer_to_big forms them.
struct Constants {
  double r;
  double scale;
  double inv2;
};

// One word of the release: the written step, nothing reordered. The truncations are
// conversions to a 64-bit integer; every value converted back is an integer below 2^53.
inline int16_t release_word(const Constants& k, double term, CarryPair& c) {
  const double x = (k.scale * term + static_cast<double>(c.c0) + 0.5) * k.inv2;
  const int64_t c1_next = static_cast<int64_t>(x) - 1;
  const double y = (x - static_cast<double>(c1_next)) * k.r;
  const int64_t t = static_cast<int64_t>(y);
  const int64_t w = static_cast<int64_t>((y - static_cast<double>(t)) * k.r);
  c.c0 = c.c1 + t;
  c.c1 = c1_next;
  return static_cast<int16_t>(w);
}

// The chains of a group, for steps words: chain j reads term[j][0], term[j][−1], … and writes
// out[j][0], out[j][−1], …. A kernel advances term, out and c past the steps it has done and
// returns their number, which may fall short of steps by less than its block of steps (the
// caller finishes with release_word).
using LockstepKernel = int32_t (*)(const Constants& k, int32_t steps,
                                   const double* (&term)[kChains], int16_t* (&out)[kChains],
                                   CarryPair (&c)[kChains]);

// The portable kernel: every x86-64 processor; all steps.
int32_t lockstep_scalar(const Constants& k, int32_t steps, const double* (&term)[kChains],
                        int16_t* (&out)[kChains], CarryPair (&c)[kChains]);

// The same function on four chains per 256-bit vector: the pair held as doubles (exact, as
// every value is an integer below 2^53) and truncation by rounding toward zero, which gives
// the integer that the conversion gives. Blocks of four steps. Only where
// cpu_has_avx2().
int32_t lockstep_avx2(const Constants& k, int32_t steps, const double* (&term)[kChains],
                      int16_t* (&out)[kChains], CarryPair (&c)[kChains]);

}  // namespace carry_detail
