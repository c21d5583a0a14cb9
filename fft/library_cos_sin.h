// Internal: the C library's cosine and sine of one angle, the transforms' scalar twiddle source
// (fft/trig.cpp). library_cos_sin_posix.cpp and library_cos_sin_windows.cpp implement it.
#pragma once

namespace fft_detail {

// c = cos(x), s = sin(x) from the system's C library, both correct to within one ULP.
void library_cos_sin(double x, double& c, double& s);

}  // namespace fft_detail
