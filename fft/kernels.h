// Internal: the pass kernels of the complex transform, one set per instruction set, and the
// per-group angles. Every kernel gives bit for bit the results of the scalar formulas of
// fft/butterflies.h; the sets differ only in how many butterflies run side by side.
#pragma once

namespace fft_detail {

constexpr double kHalfPi = 1.5707963267948966;     // numerator of the twiddle unit (π/2)/n
constexpr double kQuarterPi = 0.7853981633974483;  // angle of the backward closing pass

struct FftKernels {
  // The first radix-8 pass (span 2) on groups g0 … g0 + count − 1 of a (whole array).
  void (*first_pass_groups)(int n, double* a, int g0, int count, double c);
  // Group g of the radix-8 pass of span l (positions 8l·g … 8l·g + 8l − 1); c = cos(π/4).
  void (*radix8_group)(int n, int l, double* a, int g, double c);
  // The backward driver's closing radix-8 pass (n = 8l), outputs conjugated.
  void (*radix8_close_conj)(int l, double* a, double c);
  // Closing radix-4 pass (n = 4l) and radix-2 pass (n = 2l), conjugating with conj.
  void (*radix4_close)(int l, double* a, bool conj);
  void (*radix2_close)(int l, double* a, bool conj);
};

extern const FftKernels kernels_sse2;
extern const FftKernels kernels_avx2;

// True when the processor runs AVX2 code.
bool avx2_available();

// The widest set the processor runs.
const FftKernels& active_kernels();

}  // namespace fft_detail
