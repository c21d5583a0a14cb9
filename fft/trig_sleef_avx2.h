// Internal: the call of SLEEF's AVX2 sincos (fft/trig.cpp decides when it runs). Only in
// builds with SLEEF.
#pragma once

namespace fft_detail {

// c[i] = cos(x[i]), s[i] = sin(x[i]) for i = 0 … 3 from one Sleef_sincosd4_u10avx2 call. Runs
// only on a processor with AVX2 and FMA.
void sleef_cos_sin4(const double x[4], double c[4], double s[4]);

}  // namespace fft_detail
