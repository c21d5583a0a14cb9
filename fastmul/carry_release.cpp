// carry_release: chunked, interleaved and threaded carry release, checked exactly.
#include "fastmul/carry_release.h"

#include <algorithm>
#include <cassert>

#include "fastmul/carry_kernels.h"
#include "fastmul/rounding_margin.h"
#include "system/cpu_features.h"
#include "system/work_pool.h"

namespace {

using carry_detail::Constants;
using carry_detail::kChains;
using carry_detail::release_word;

// The plain loop over words hi, hi − 1, …, lo (nothing when lo > hi); the largest distance
// of a scaled term from its integer goes to the rounding margin.
CarryPair release_plain(const Constants& k, const double* term, int16_t* word, int32_t hi,
                        int32_t lo, CarryPair c) {
  double far = 0.0;
  for (int32_t i = hi; i >= lo; --i) {
    word[i] = release_word(k, term[i], c);
    far = std::max(far, distance_to_integer(k.scale * term[i]));
  }
  rounding_margin_merge(far);
  return c;
}

// The widest kernel the processor runs, then the portable one for the last few steps.
void release_lockstep(const Constants& k, int32_t steps, const double* (&term)[kChains],
                      int16_t* (&out)[kChains], CarryPair (&c)[kChains]) {
  static const carry_detail::LockstepKernel wide = cpu_has_avx2()
                                                        ? carry_detail::lockstep_avx2
                                                        : carry_detail::lockstep_scalar;
  const int32_t done = wide(k, steps, term, out, c);
  carry_detail::lockstep_scalar(k, steps - done, term, out, c);
}

// One chunk: words hi … lo; `guess` is the pair that its chain held on reaching hi (after the
// warm-up), `end` the pair after lo.
struct Chunk {
  int32_t hi;
  int32_t lo;
  CarryPair guess;
  CarryPair end;
};

// The cut of n words into groups · kChains chunks: chunk 0, the lowest words, has span +
// warmup words and starts from the true carry; chunks 1 … count − 1 have span words each
// (the last one also the rest) and start warmup words below their edge.
struct Plan {
  Constants k;
  const double* term;
  int16_t* word;
  CarryPair carry;
  int32_t warmup;
  int32_t span;
  Chunk chunk[carry_max_groups * kChains];
};

// Group g: chunks g·kChains … g·kChains + kChains − 1, interleaved.
void release_group(Plan& p, int32_t g) {
  int16_t sink[kChains][carry_max_warmup + 1];  // the warm-up's discarded words
  const double* term[kChains];
  int16_t* out[kChains];
  CarryPair c[kChains];
  for (int32_t j = 0; j < kChains; ++j) {
    const Chunk& ch = p.chunk[g * kChains + j];
    if (g == 0 && j == 0) {
      c[j] = p.carry;
      term[j] = p.term + ch.hi;
      out[j] = p.word + ch.hi;  // its first warmup words are real words
    } else {
      c[j] = CarryPair{0, 0};
      term[j] = p.term + ch.hi + p.warmup;
      out[j] = sink[j] + p.warmup;
    }
  }
  release_lockstep(p.k, p.warmup, term, out, c);
  for (int32_t j = 0; j < kChains; ++j) {
    Chunk& ch = p.chunk[g * kChains + j];
    if (g == 0 && j == 0) continue;
    ch.guess = c[j];
    out[j] = p.word + ch.hi;
  }
  release_lockstep(p.k, p.span, term, out, c);
  for (int32_t j = 0; j < kChains; ++j) {
    Chunk& ch = p.chunk[g * kChains + j];
    // Only the last chunk has words beyond the common span: the rest of the division.
    const int32_t done = static_cast<int32_t>(term[j] - p.term);
    ch.end = release_plain(p.k, p.term, p.word, done, ch.lo, c[j]);
  }
}

}  // namespace

CarryLayout carry_layout_for(int32_t n) {
  // A wrong guess survives a word only where the word sits at 0 or radix − 1 with the
  // carry; sixteen words leave nothing of it elsewhere.
  constexpr int32_t kWarmup = 16;
  // One group as soon as every chain has some words beyond its warm-up (below that, the
  // plain loop). With more threads, up to four groups per thread, each of at least 2^15
  // words (waking a worker costs about what a group of that size takes): a thread that the
  // system holds back then delays only a small group while the others take the rest.
  constexpr int32_t kMinSpan = 64;
  constexpr int32_t kWordsPerGroup = 1 << 15;
  if (n < kChains * kMinSpan + kWarmup) return CarryLayout{0, kWarmup};
  const int32_t threads = work_pool_threads();
  if (threads == 1) return CarryLayout{1, kWarmup};
  const int32_t groups = std::min({n / kWordsPerGroup, 4 * threads, carry_max_groups});
  return CarryLayout{std::max(groups, 1), kWarmup};
}

CarryPair carry_release(int32_t n, int32_t radix, double scale, const double* term,
                        CarryPair carry, int16_t* word, CarryLayout layout) {
  assert(layout.warmup >= 0 && layout.warmup <= carry_max_warmup);
  assert(layout.groups >= 0 && layout.groups <= carry_max_groups);
  const double r = static_cast<double>(radix);
  const double inv = 1.0 / r;
  const Constants k{r, scale, inv * inv};
  const int32_t count = layout.groups * kChains;
  const int32_t span = count > 0 ? (n - layout.warmup) / count : 0;
  if (span < 1) return release_plain(k, term, word, n, 1, carry);

  Plan p;
  p.k = k;
  p.term = term;
  p.word = word;
  p.carry = carry;
  p.warmup = layout.warmup;
  p.span = span;
  int32_t hi = n;
  for (int32_t j = 0; j < count; ++j) {
    const int32_t size = (j == 0) ? span + layout.warmup : span;
    p.chunk[j].hi = hi;
    p.chunk[j].lo = (j == count - 1) ? 1 : hi - size + 1;
    hi = p.chunk[j].lo - 1;
  }
  parallel_for(layout.groups, [&p](int g) { release_group(p, g); });

  // In order from the lowest chunk: keep a chunk whose guess was the true pair, release it
  // again from the true pair otherwise.
  CarryPair truth = p.chunk[0].end;
  for (int32_t j = 1; j < count; ++j) {
    const Chunk& ch = p.chunk[j];
    if (ch.guess.c0 == truth.c0 && ch.guess.c1 == truth.c1) {
      truth = ch.end;
    } else {
      truth = release_plain(k, term, word, ch.hi, ch.lo, truth);
    }
  }
  return truth;
}
