// The pass kernels with SSE2 (every x86-64 processor), two butterflies side by side, and the
// choice of the widest set the processor runs.
#include "fft/kernels_impl.h"
#include "system/cpu_features.h"

namespace fft_detail {

const FftKernels kernels_sse2 = make_kernels<Sse2>();

const FftKernels& active_kernels() { return cpu_has_avx2() ? kernels_avx2 : kernels_sse2; }

}  // namespace fft_detail
