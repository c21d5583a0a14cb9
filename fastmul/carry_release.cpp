// carry_release: chunked, interleaved and threaded carry release, checked exactly.
#include "fastmul/carry_release.h"

#include <algorithm>
#include <cassert>

#include "fft/work_pool.h"

namespace {

constexpr int32_t kChains = carry_chains_per_group;

// The constants of the release, formed exactly as buffer_to_big forms them.
struct Constants {
  double r;
  double scale;
  double inv2;
};

// One word of the release: the written step, nothing reordered. The truncations are
// conversions to a 64-bit integer; every value converted back is an integer below 2^53.
inline int16_t release_word(const Constants& k, double term, CarryPair& c) {
  const double x = (k.scale * term + static_cast<double>(c.c0) + 0.5) * k.inv2;
  const int64_t c1_next = static_cast<int64_t>(x) - 1;
  const double y = (x - static_cast<double>(c1_next)) * k.r;
  const int64_t t = static_cast<int64_t>(y);
  const int64_t w = static_cast<int64_t>((y - static_cast<double>(t)) * k.r);
  c.c0 = c.c1 + t;
  c.c1 = c1_next;
  return static_cast<int16_t>(w);
}

// The plain loop over words hi, hi − 1, …, lo (nothing when lo > hi).
CarryPair release_plain(const Constants& k, const double* term, int16_t* word, int32_t hi,
                        int32_t lo, CarryPair c) {
  for (int32_t i = hi; i >= lo; --i) word[i] = release_word(k, term[i], c);
  return c;
}

// kChains chains advanced together for steps words: chain j reads term[j][0], term[j][−1], …
// and writes out[j][0], out[j][−1], …; the pointers are moved past what was done. The chains
// are independent, so their steps overlap in the processor.
void release_lockstep(const Constants& k, int32_t steps, const double* (&term)[kChains],
                      int16_t* (&out)[kChains], CarryPair (&c)[kChains]) {
  for (int32_t s = 0; s < steps; ++s) {
    for (int32_t j = 0; j < kChains; ++j) out[j][-s] = release_word(k, term[j][-s], c[j]);
  }
  for (int32_t j = 0; j < kChains; ++j) {
    term[j] -= steps;
    out[j] -= steps;
  }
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
  int32_t count;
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
  constexpr int32_t kWarmup = 32;
  // Below this many words per chunk the warm-up costs more than the overlap gains.
  constexpr int32_t kMinSpan = 256;
  const int32_t fit = n / (kChains * kMinSpan);
  if (fit < 1) return CarryLayout{0, kWarmup};
  const int32_t threads = work_pool_threads();
  return CarryLayout{std::min({fit, threads, carry_max_groups}), kWarmup};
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
  p.count = count;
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
