// The pass kernels with AVX2, four butterflies side by side. This file alone is compiled with
// -mavx2 (and without -mfma: no fused multiply-add); it runs only where cpu_has_avx2().
#include "fft/kernels_impl.h"
#include "fft/simd_avx2.h"

namespace fft_detail {

const FftKernels kernels_avx2 = make_kernels<Avx2>();

}  // namespace fft_detail
