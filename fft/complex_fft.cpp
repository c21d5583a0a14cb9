// The drivers of the complex transform: a blocked schedule of the radix-8 passes.
//
// The passes are those of the pass-by-pass transform (a first pass of span 2, radix-8 passes
// of span 16, 128, …, a closing radix-2 or radix-4 pass, or in the backward direction a
// closing conjugating radix-8 pass), with the same butterflies and twiddles. Only the order
// of independent butterflies changes: a group of the pass of span l covers 8l positions and
// depends only on the earlier passes over those positions, so each group is done right after
// its 8 sub-blocks, depth first. Blocks of up to kLeafDoubles run their passes one after
// another while they stay in the first-level cache; larger blocks recurse. Each block is an
// independent unit of work. Every result is bit for bit that of the pass-by-pass order.
#include "fft/complex_fft.h"

#include "fft/kernels.h"
#include "fft/trig.h"

namespace {

using fft_detail::FftKernels;

// 2^12 doubles = 32 KiB: a block whose passes run one after another in the L1 cache.
constexpr int kLeafDoubles = 1 << 12;

// cos(π/4) of one radix-8 pass: one library call. (n/2)·((π/2)/n) is π/4 exactly for every
// power-of-two n, so every pass gets the same double.
double pass_constant(int n) {
  double unit = fft_detail::kHalfPi / n;
  return fft_cos((n / 2) * unit);
}

struct Schedule {
  const FftKernels& k;
  int n;
  double c;  // cos(π/4)

  // The radix-8 passes of spans 2 … top/8, one after another, over the positions start …
  // start + size − 1 (size a multiple of top, top = 16·8^m).
  void passes_in_order(double* a, int start, int size, int top) const {
    k.first_pass_groups(n, a, start / 16, size / 16, c);
    for (int l = 16; 8 * l <= top; l *= 8) {
      for (int g = start / (8 * l); g < (start + size) / (8 * l); ++g) k.radix8_group(n, l, a, g, c);
    }
  }

  // The block of `size` = 16·8^m positions at `start`: all radix-8 passes of spans 2 … size/8
  // over it, ending with its own group of the pass of span size/8.
  void block(double* a, int start, int size) const {
    if (size <= kLeafDoubles) {
      passes_in_order(a, start, size, size);
      return;
    }
    for (int i = 0; i < 8; ++i) block(a, start + i * (size / 8), size / 8);
    k.radix8_group(n, size / 8, a, start / size, c);
  }

  // The radix-8 passes of spans 2 … top/8 over the whole array, top/8 being the last one's.
  void radix8_passes(double* a, int top) const {
    if (top <= kLeafDoubles) {
      passes_in_order(a, 0, n, top);
      return;
    }
    for (int start = 0; start < n; start += top) block(a, start, top);
  }
};

}  // namespace

void radix8_pass(int n, int l, double* a) {
  const FftKernels& k = fft_detail::active_kernels();
  double c = pass_constant(n);
  for (int g = 0; g < n / (8 * l); ++g) k.radix8_group(n, l, a, g, c);
}

void radix8_first_pass(int n, double* a) {
  double c = pass_constant(n);
  fft_detail::active_kernels().first_pass_groups(n, a, 0, n / 16, c);
}

void complex_fft_forward(int n, double* a) {
  const FftKernels& k = fft_detail::active_kernels();
  int l = 2;
  if (n >= 16) {
    double c = pass_constant(n);  // the first pass's call
    l = 16;
    while (n >= 8 * l) {
      c = pass_constant(n);  // one call for each further radix-8 pass
      l *= 8;
    }
    Schedule{k, n, c}.radix8_passes(a, l);
  }
  if (n > 2 * l) {
    k.radix4_close(l, a, false);
  } else if (n == 2 * l) {
    k.radix2_close(l, a, false);
  }
}

void complex_fft_backward(int n, double* a) {
  const FftKernels& k = fft_detail::active_kernels();
  int l = 2;
  if (n > 16) {
    double c = pass_constant(n);
    l = 16;
    while (n > 8 * l) {
      c = pass_constant(n);
      l *= 8;
    }
    Schedule{k, n, c}.radix8_passes(a, l);
  }
  if (n > 4 * l) {
    k.radix8_close_conj(l, a, fft_cos(fft_detail::kQuarterPi));
  } else if (n == 4 * l) {
    k.radix4_close(l, a, true);
  } else {
    k.radix2_close(l, a, true);
  }
}
