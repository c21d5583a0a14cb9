// SLEEF's four-lane sincos. This file alone is compiled with -mavx2 (the SLEEF header declares
// its 256-bit functions only then); it does no arithmetic of its own, so no fused multiply-add
// of ours can appear. Without SLEEF it compiles to nothing.
#if KELVORU_HAVE_SLEEF
#include "fft/trig_sleef_avx2.h"

#include <immintrin.h>
#include <sleef.h>

namespace fft_detail {

void sleef_cos_sin4(const double x[4], double c[4], double s[4]) {
  const Sleef___m256d_2 r = Sleef_sincosd4_u10avx2(_mm256_loadu_pd(x));
  _mm256_storeu_pd(s, r.x);
  _mm256_storeu_pd(c, r.y);
}

}  // namespace fft_detail
#endif
