// What the processor runs, for the kernels that come in a portable and a wider form (the
// transform's butterflies, the carry release, the pointwise products).
#pragma once

// True when the processor (and the system's saving of the 256-bit registers) runs AVX2 code.
bool cpu_has_avx2();
