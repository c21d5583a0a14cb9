// processor: what the processor runs, for the kernels that come in a portable and a wider
// form (internal to fastmul).
#pragma once

namespace fastmul_detail {

// True when the processor (and the system's saving of the 256-bit registers) runs AVX2 code.
bool avx2_available();

}  // namespace fastmul_detail
