// The C library's cos and sin on POSIX systems: glibc's sincos, both from one call.
#include <cmath>

#include "fft/library_cos_sin.h"

namespace fft_detail {

void library_cos_sin(double x, double& c, double& s) { ::sincos(x, &s, &c); }

}  // namespace fft_detail
