// The pass kernels with SSE2 (every x86-64 processor), two butterflies side by side, and the
// choice of the widest set the processor runs.
#include "fft/kernels_impl.h"

namespace fft_detail {

const FftKernels kernels_sse2 = make_kernels<Sse2>();

// The processor (and the system's saving of the 256-bit registers) supports AVX2. The init
// call makes this safe even before the runtime's own constructors have run.
bool avx2_available() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
}

const FftKernels& active_kernels() { return avx2_available() ? kernels_avx2 : kernels_sse2; }

}  // namespace fft_detail
