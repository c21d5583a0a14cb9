// Internal: the pass kernels of the complex transform, one set per instruction set, and the
// per-group angles. Every kernel gives bit for bit the results of the scalar formulas of
// fft/butterflies.h; the sets differ only in how many butterflies run side by side.
#pragma once

namespace fft_detail {

constexpr double kHalfPi = 1.5707963267948966;     // numerator of the twiddle unit (π/2)/n
constexpr double kQuarterPi = 0.7853981633974483;  // angle of the backward closing pass

// Butterfly ranges: j0 … j1 − 1 are offsets within a group (0 ≤ j0 < j1 ≤ l, both multiples
// of 8 unless j0 = 0 and j1 = l), so that parts of one group can run on different threads.
// The radix-8 passes in one direction. In the forward order (input in bit-reversed order,
// output in natural order) each butterfly runs first and its output k is multiplied by w^k; in
// the transposed order (natural order in, bit-reversed order out) input k is multiplied by w^k
// and the transposed butterfly follows (fft/butterflies.h). Both take the group's w from the
// same evaluations.
struct PassKernels {
  // The first radix-8 pass (span 2) on groups g0 … g0 + count − 1 of a (whole array).
  void (*first_pass_groups)(int n, double* a, int g0, int count, double c);
  // Group g of the radix-8 pass of span l (positions 8l·g … 8l·g + 8l − 1); c = cos(π/4).
  void (*radix8_group)(int n, int l, double* a, int g, double c);
  // Groups g0 … g0 + count − 1 of the radix-8 pass of span l, their twiddles four groups per
  // call of the twiddle source: the bits of radix8_group on each.
  void (*radix8_groups)(int n, int l, double* a, int g0, int count, double c);
  // The butterflies at offsets j0 … j1 − 1 of group g of the radix-8 pass of span l, with the
  // group's cos θ and sin θ from groups_cos_sin (ignored for group 0).
  void (*radix8_butterflies)(int n, int l, double* a, int g, int j0, int j1, double c, double c1,
                             double s1);
};

struct FftKernels {
  PassKernels forward;     // bit-reversed order in, natural order out
  PassKernels transposed;  // natural order in, bit-reversed order out
  // cos θ and sin θ of groups g0 … g0 + count − 1 (g0 ≥ 1) of a pass on n doubles into
  // c1[0 …], s1[0 …]: two counted evaluations per group, four groups per call of the source.
  void (*groups_cos_sin)(int n, int g0, int count, double* c1, double* s1);
  // The backward driver's closing radix-8 pass (n = 8l), outputs conjugated; offsets
  // j0 … j1 − 1.
  void (*radix8_close_conj)(int l, double* a, int j0, int j1, double c);
  // Closing radix-4 pass (n = 4l) and radix-2 pass (n = 2l), conjugating with conj, offsets
  // j0 … j1 − 1.
  void (*radix4_close)(int l, double* a, int j0, int j1, bool conj);
  void (*radix2_close)(int l, double* a, int j0, int j1, bool conj);
  // The transposed order's opening radix-4 pass (n = 4l), offsets j0 … j1 − 1; its radix-2
  // pass is radix2_close without conj.
  void (*radix4_open)(int l, double* a, int j0, int j1);
};

extern const FftKernels kernels_sse2;
extern const FftKernels kernels_avx2;

// The widest set the processor runs.
const FftKernels& active_kernels();

}  // namespace fft_detail
