// The drivers of the complex transform: a blocked schedule of the radix-8 passes.
//
// The passes are those of the pass-by-pass transform (a first pass of span 2, radix-8 passes
// of span 16, 128, …, a closing radix-2 or radix-4 pass, or in the backward direction a
// closing conjugating radix-8 pass), with the same butterflies and twiddles. Only the order
// of independent butterflies changes: a group of the pass of span l covers 8l positions and
// depends only on the earlier passes over those positions, so each group is done right after
// its 8 sub-blocks, depth first. Blocks of up to kLeafDoubles run their passes one after
// another while they stay in the first-level cache; larger blocks recurse. Every result is bit
// for bit that of the pass-by-pass order.
//
// With several threads (fft/transform_items.h) the blocks of one size are the work items, and
// the wide passes above them, whose few groups each span much of the array, are cut into
// ranges of butterflies; so is the closing pass. Twiddles do not depend on who computes them,
// so every thread count gives the same bits and makes the same twiddle evaluations.
#include "fft/complex_fft.h"

#include <cassert>

#include "fft/kernels.h"
#include "fft/transform_items.h"
#include "fft/trig.h"

namespace {

using fft_detail::FftKernels;
using fft_detail::PassKernels;
using fft_detail::kItemsPerThread;
using fft_detail::transform_items;

// 2^12 doubles = 32 KiB: a block whose passes run one after another in the L1 cache.
constexpr int kLeafDoubles = 1 << 12;

// cos(π/4) of one radix-8 pass: one evaluation. (n/2)·((π/2)/n) is π/4 exactly for every
// power-of-two n, so every pass gets the same double.
double pass_constant(int n) {
  double unit = fft_detail::kHalfPi / n;
  return fft_cos((n / 2) * unit);
}

// Parts to cut each of `groups` groups of span l into, a power of two, so that there are
// about kItemsPerThread items per thread and every part has at least 64 offsets.
int pieces_per_group(int groups, int l, int threads) {
  int parts = 1;
  while (groups * parts < kItemsPerThread * threads && l / parts >= 128) parts *= 2;
  return parts;
}

struct Schedule {
  const FftKernels& k;
  const PassKernels& p;  // k.forward, or k.transposed for the passes in transposed order
  int n;
  double c;  // cos(π/4)

  bool transposed() const { return &p == &k.transposed; }

  // The radix-8 passes of spans 2 … top/8 over the positions start … start + size − 1 (size a
  // multiple of top, top = 16·8^m): spans increasing in the forward order, decreasing in the
  // transposed one.
  void passes_in_order(double* a, int start, int size, int top) const {
    if (!transposed()) p.first_pass_groups(n, a, start / 16, size / 16, c);
    for (int l = transposed() ? top / 8 : 16; l >= 16 && 8 * l <= top;
         l = transposed() ? l / 8 : 8 * l) {
      p.radix8_groups(n, l, a, start / (8 * l), size / (8 * l), c);
    }
    if (transposed()) p.first_pass_groups(n, a, start / 16, size / 16, c);
  }

  // The block of `size` = 16·8^m positions at `start`: all radix-8 passes of spans 2 … size/8
  // over it. In the forward order it ends with its own group of the pass of span size/8, which
  // needs its 8 sub-blocks done; in the transposed order it starts with that group.
  void block(double* a, int start, int size) const {
    if (size <= kLeafDoubles) {
      passes_in_order(a, start, size, size);
      return;
    }
    if (transposed()) p.radix8_group(n, size / 8, a, start / size, c);
    for (int i = 0; i < 8; ++i) block(a, start + i * (size / 8), size / 8);
    if (!transposed()) p.radix8_group(n, size / 8, a, start / size, c);
  }

  // One radix-8 pass of span l over the whole array in `groups × parts` items of l/parts
  // butterfly offsets. Called only for the passes above the blocks of radix8_passes, which
  // have fewer than kItemsPerThread groups per thread: their twiddles are computed first, once
  // per group, on the calling thread.
  void wide_pass(double* a, int l, int threads) const {
    constexpr int kMaxGroups = kItemsPerThread * 64;  // 64: the pool's most threads
    const int groups = n / (8 * l);
    assert(groups < kItemsPerThread * threads && groups < kMaxGroups);
    double c1[kMaxGroups], s1[kMaxGroups];
    c1[0] = 1.0, s1[0] = 0.0;
    k.groups_cos_sin(n, 1, groups - 1, c1 + 1, s1 + 1);
    const int parts = pieces_per_group(groups, l, threads);
    const int part = l / parts;
    transform_items(groups * parts, [&](int i) {
      const int g = i / parts, j0 = (i % parts) * part;
      p.radix8_butterflies(n, l, a, g, j0, j0 + part, c, c1[g], s1[g]);
    });
  }

  // The radix-8 passes of spans 2 … top/8 over the whole array, top/8 being the widest one's.
  void radix8_passes(double* a, int top, int threads) const {
    if (top <= kLeafDoubles) {
      passes_in_order(a, 0, n, top);
      return;
    }
    if (threads == 1) {
      for (int start = 0; start < n; start += top) block(a, start, top);
      return;
    }
    // Blocks small enough to give every thread a few, each done whole by one thread; and the
    // passes above them (after them in the forward order, before them in the transposed one).
    // A pass of span l ≥ size has n/(8l) ≤ n/(8·size) groups, no more than there were blocks
    // of the size before, which were too few: fewer than kItemsPerThread per thread.
    int size = top;
    while (size > kLeafDoubles && n / size < kItemsPerThread * threads) size /= 8;
    if (transposed()) {
      for (int l = top / 8; l >= size; l /= 8) wide_pass(a, l, threads);
    }
    transform_items(n / size, [&](int i) { block(a, i * size, size); });
    if (!transposed()) {
      for (int l = size; 8 * l <= top; l *= 8) wide_pass(a, l, threads);
    }
  }
};

// A closing pass of span l over offsets 0 … l − 1 of a transform of n doubles: run(j0, j1) on
// parts of it.
template <class Run>
void closing_pass(int n, int l, const Run& run) {
  const int threads = fft_detail::transform_threads(n);
  if (threads == 1) {
    run(0, l);
    return;
  }
  const int part = l / pieces_per_group(1, l, threads);
  transform_items(l / part, [&](int i) { run(i * part, (i + 1) * part); });
}

}  // namespace

void radix8_pass(int n, int l, double* a) {
  const FftKernels& k = fft_detail::active_kernels();
  double c = pass_constant(n);
  k.forward.radix8_groups(n, l, a, 0, n / (8 * l), c);
}

void radix8_first_pass(int n, double* a) {
  double c = pass_constant(n);
  fft_detail::active_kernels().forward.first_pass_groups(n, a, 0, n / 16, c);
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
    Schedule{k, k.forward, n, c}.radix8_passes(a, l, fft_detail::transform_threads(n));
  }
  if (n > 2 * l) {
    closing_pass(n, l, [&](int j0, int j1) { k.radix4_close(l, a, j0, j1, false); });
  } else if (n == 2 * l) {
    closing_pass(n, l, [&](int j0, int j1) { k.radix2_close(l, a, j0, j1, false); });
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
    Schedule{k, k.forward, n, c}.radix8_passes(a, l, fft_detail::transform_threads(n));
  }
  if (n > 4 * l) {
    const double c = fft_cos(fft_detail::kQuarterPi);
    closing_pass(n, l, [&](int j0, int j1) { k.radix8_close_conj(l, a, j0, j1, c); });
  } else if (n == 4 * l) {
    closing_pass(n, l, [&](int j0, int j1) { k.radix4_close(l, a, j0, j1, true); });
  } else {
    closing_pass(n, l, [&](int j0, int j1) { k.radix2_close(l, a, j0, j1, true); });
  }
}

void complex_fft_forward_to_reversed(int n, double* a) {
  const FftKernels& k = fft_detail::active_kernels();
  // The passes of complex_fft_forward, each transposed, in the opposite order: the closing
  // pass first, then the radix-8 passes with spans decreasing. The same evaluations.
  int l = 2;
  double c = 0.0;
  if (n >= 16) {
    c = pass_constant(n);
    l = 16;
    while (n >= 8 * l) {
      c = pass_constant(n);
      l *= 8;
    }
  }
  if (n > 2 * l) {
    closing_pass(n, l, [&](int j0, int j1) { k.radix4_open(l, a, j0, j1); });
  } else if (n == 2 * l) {
    closing_pass(n, l, [&](int j0, int j1) { k.radix2_close(l, a, j0, j1, false); });
  }
  if (n >= 16) {
    Schedule{k, k.transposed, n, c}.radix8_passes(a, l, fft_detail::transform_threads(n));
  }
}
