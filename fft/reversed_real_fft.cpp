// The real transform with its spectrum in bit-reversed order: the transposed passes and the
// real-data steps octave by octave.
#include "fft/reversed_real_fft.h"

#include <cassert>
#include <type_traits>

#include <emmintrin.h>
#include <xmmintrin.h>

#include "fft/complex_fft.h"
#include "fft/real_data_step.h"
#include "fft/transform_items.h"
#include "fft/trig.h"

namespace {

using fft_detail::join_real_terms;
using fft_detail::post_step;
using fft_detail::pre_step;
using fft_detail::split_real_terms;

constexpr double kPi = 3.141592653589793;

// Steps a chunk takes at a time: their twiddles (16 KiB) and the elements they touch stay in
// the first-level caches from the forward step to the backward one.
constexpr int kChunk = 1024;

// Octaves from this one on take their twiddles in groups of eight steps (octave 5 has 16
// steps); the steps of the four below (15 in all) take one evaluation each.
constexpr int kGroupedOctave = 5;

// The b-bit reversal of x, b ≤ 31.
int reverse_bits(int x, int b) {
  if (b == 0) return 0;
  unsigned v = static_cast<unsigned>(x);
  v = ((v >> 1) & 0x55555555u) | ((v & 0x55555555u) << 1);
  v = ((v >> 2) & 0x33333333u) | ((v & 0x33333333u) << 2);
  v = ((v >> 4) & 0x0F0F0F0Fu) | ((v & 0x0F0F0F0Fu) << 4);
  v = __builtin_bswap32(v);
  return static_cast<int>(v >> (32 - b));
}

// The twiddles of the real-data step in bit-reversed order. The step at even position
// e = 2^m + 2s of octave m pairs the values of index κ = rev(e) = (2r + 1)·N/2^(m+1),
// r = rev_{m−1}(s), and N − κ; its twiddle is
//   wr = (1 − sin φ)/2,   wi = cos φ / 2,   φ = π·κ/N = π·(2r + 1)/2^(m+1),
// the values real_fft's recurrence reaches at its step n/4 − κ. For s = 8q + i the reversal
// splits as r = rev_{m−4}(q) + rev_3(i)·2^(m−4), so φ = φ_q + rev_3(i)·π/16: eight steps share
// one cos and one sin evaluation of φ_q, rotated by the multiples of π/16.
struct StepTwiddles {
  // Half the cos and sin of rev_3(i)·π/16, i = 0 … 7: the rotations in the order of the steps
  // they serve, halved (exactly) so that wr and wi need no further product.
  double half_c[8], half_s[8];
  double first_r, first_i;  // the twiddle of octave 1's single step, φ = π/4

  // One call of the source for π/16, π/8, 3π/16 and π/4; the other values are their
  // complements: cos(kπ/16) = sin((8 − k)π/16).
  StepTwiddles() {
    const double x[4] = {kPi / 16, kPi / 8, 3 * kPi / 16, kPi / 4};
    double c[4], s[4], c16[8], s16[8];
    fft_cos_sin4(x, c, s);
    c16[0] = 1.0, s16[0] = 0.0;
    for (int k = 1; k <= 4; ++k) c16[k] = c[k - 1], s16[k] = s[k - 1];
    for (int k = 5; k < 8; ++k) c16[k] = s[7 - k], s16[k] = c[7 - k];
    for (int i = 0; i < 8; ++i) {
      const int r = (i & 1) << 2 | (i & 2) | (i >> 2);  // rev_3(i)
      half_c[i] = 0.5 * c16[r];
      half_s[i] = 0.5 * s16[r];
    }
    first_r = 0.5 - 0.5 * s[3];
    first_i = 0.5 * c[3];
  }

  // wr, wi of the steps s = s0 … s0 + count − 1 of octave m ≥ 2 into wr[0 …], wi[0 …]. From
  // kGroupedOctave on s0 and count are multiples of 8.
  void of_steps(int m, int s0, int count, double* wr, double* wi) const {
    const double unit = kPi / (2 << m);
    if (m < kGroupedOctave) {
      for (int i = 0; i < count; ++i) {
        double c, s;
        fft_cos_sin(unit * (2 * reverse_bits(s0 + i, m - 1) + 1), c, s);
        wr[i] = 0.5 - 0.5 * s;
        wi[i] = 0.5 * c;
      }
      return;
    }
    assert(s0 % 8 == 0 && count % 8 == 0);
    const int groups = count / 8, q0 = s0 / 8;
    for (int g = 0; g < groups; g += 4) {
      double theta[4], c[4], s[4];
      const int batch = groups - g < 4 ? groups - g : 4;
      for (int k = 0; k < batch; ++k) {
        theta[k] = unit * (2 * reverse_bits(q0 + g + k, m - 4) + 1);
      }
      if (batch == 4) {
        fft_cos_sin4(theta, c, s);
      } else {
        for (int k = 0; k < batch; ++k) fft_cos_sin(theta[k], c[k], s[k]);
      }
      for (int k = 0; k < batch; ++k) {
        // cos and sin of φ_q + rev_3(i)·π/16, halved; wr = 1/2 − sin/2. Two steps per vector,
        // each lane the scalar expression.
        const __m128d ck = _mm_set1_pd(c[k]), sk = _mm_set1_pd(s[k]), half = _mm_set1_pd(0.5);
        for (int j = 0; j < 8; j += 2) {
          const __m128d hc = _mm_loadu_pd(half_c + j), hs = _mm_loadu_pd(half_s + j);
          const __m128d sin_half = _mm_add_pd(_mm_mul_pd(sk, hc), _mm_mul_pd(ck, hs));
          const __m128d cos_half = _mm_sub_pd(_mm_mul_pd(ck, hc), _mm_mul_pd(sk, hs));
          _mm_storeu_pd(wr + 8 * (g + k) + j, _mm_sub_pd(half, sin_half));
          _mm_storeu_pd(wi + 8 * (g + k) + j, cos_half);
        }
      }
    }
  }
};

// A pass of real-data steps: the forward ones (kPost), op over their elements, the backward
// ones (kPre); op may be null.
template <bool kPost, bool kPre>
struct Steps {
  const StepTwiddles& w;
  SpectrumOp op;
  void* context;
  double* a;

  // One step: the forward or the backward real-data step on the values at positions e (even:
  // its index is below N/2) and o.
  template <bool kForward>
  void step(int e, int o, double wr, double wi) const {
    if constexpr (kForward) {
      post_step(a, 2 * e, 2 * o, wr, wi);
    } else {
      pre_step(a, 2 * e, 2 * o, wr, wi);
    }
  }

  // Octave 1: positions 2 and 3, one step.
  void first_octave() const {
    if constexpr (kPost) step<true>(2, 3, w.first_r, w.first_i);
    if (op != nullptr) {
      op(context, 4, 2);
      op(context, 6, 2);
    }
    if constexpr (kPre) step<false>(2, 3, w.first_r, w.first_i);
  }

  // The steps t = t0 … t0 + count − 1 of octave m ≥ 2: step t pairs the positions mid − 1 − t
  // and mid + t around the octave's middle mid = 3·2^(m−1) (even). t0 and count are even,
  // multiples of 16 from kGroupedOctave on; next tells whether a chunk of the same length
  // follows in the octave.
  void chunk(int m, int t0, int count, bool next) const {
    const int mid = 3 << (m - 1);
    const int base = 1 << m;
    const int half = count / 2;
    // Step t0 + 2u pairs the even position mid + t0 + 2u above the middle with the one below;
    // step t0 + 2u + 1 the even position mid − t0 − 2 − 2u below the middle with the one above.
    // Their twiddles: steps s of the octave from (mid + t0 − base)/2 up, and from
    // (mid − t0 − count − base)/2 up (read backwards).
    double high_r[kChunk / 2], high_i[kChunk / 2], low_r[kChunk / 2], low_i[kChunk / 2];
    w.of_steps(m, (mid + t0 - base) / 2, half, high_r, high_i);
    w.of_steps(m, (mid - t0 - count - base) / 2, half, low_r, low_i);
    const auto steps = [&](auto forward) {
      constexpr bool kForward = decltype(forward)::value;
      for (int u = 0; u < half; ++u) {
        const int t = t0 + 2 * u;
        // The first loop over a chunk asks for the next chunk's lines, one per side every four
        // steps: the loads that set the pace otherwise wait on memory one after another.
        if ((kForward || !kPost) && u % 2 == 0 && next) {
          _mm_prefetch(reinterpret_cast<const char*>(a + 2 * (mid - 4 - t - count)), _MM_HINT_T0);
          _mm_prefetch(reinterpret_cast<const char*>(a + 2 * (mid + t + count)), _MM_HINT_T0);
        }
        step<kForward>(mid + t, mid - 1 - t, high_r[u], high_i[u]);
        step<kForward>(mid - 2 - t, mid + 1 + t, low_r[half - 1 - u], low_i[half - 1 - u]);
      }
    };
    if constexpr (kPost) steps(std::true_type{});
    if (op != nullptr) {
      op(context, 2 * (mid - t0 - count), 2 * count);
      op(context, 2 * (mid + t0), 2 * count);
    }
    if constexpr (kPre) steps(std::false_type{});
  }

  // Steps t0 … t1 − 1 of octave m in chunks.
  void octave(int m, int t0, int t1) const {
    if (m == 1) return first_octave();
    const int count = t1 - t0 < kChunk ? t1 - t0 : kChunk;
    for (int t = t0; t < t1; t += count) chunk(m, t, count, t + count < t1);
  }
};

// The fewest steps of a work item of a split sweep: 8,192 doubles on each side of an octave's
// middle, what a stored transform's thread windows read at a time (fastmul/stored_transform.h).
constexpr int kLeastPiece = 4096;

// All steps of the octaves 1 … log2(n/2) − 1, on this thread or as work items of `piece` steps
// each (a power of two ≥ kLeastPiece): item 0 takes the octaves of fewer steps than piece, item
// i ≥ 1 the piece i − 2^⌊log2 i⌋ of the octave whose 2^(m−1) steps are piece·2^⌊log2 i⌋.
template <bool kPost, bool kPre>
void all_steps(int n, SpectrumOp op, void* context, double* a) {
  const StepTwiddles w;
  const Steps<kPost, kPre> steps{w, op, context, a};
  const int top = __builtin_ctz(static_cast<unsigned>(n)) - 2;  // the highest octave
  if (!real_fft_product_steps_split(n)) {
    for (int m = 1; m <= top; ++m) steps.octave(m, 0, 1 << (m - 1));
    return;
  }
  const int threads = fft_detail::transform_threads(n);
  int piece = kLeastPiece;
  while ((n / 4) / piece > 2 * fft_detail::kItemsPerThread * threads) piece *= 2;
  const int first = __builtin_ctz(static_cast<unsigned>(piece)) + 1;  // 2^(first − 1) = piece
  const int items = first <= top ? 1 << (top - first + 1) : 1;
  fft_detail::transform_items(items, [&](int i) {
    if (i == 0) {
      for (int m = 1; m < first && m <= top; ++m) steps.octave(m, 0, 1 << (m - 1));
      return;
    }
    const int level = 31 - __builtin_clz(static_cast<unsigned>(i));
    const int t0 = (i - (1 << level)) * piece;
    steps.octave(first + level, t0, t0 + piece);
  });
}

}  // namespace

void reversed_real_fft_head(int n, double* a) {
  if (n >= 4) complex_fft_forward_to_reversed(n, a);
}

void reversed_real_fft_tail(int n, double* a) {
  // As real_fft_tail, without the permutation: the input is in bit-reversed order already.
  if (n > 4) {
    complex_fft_backward(n, a);
  } else if (n == 4) {
    complex_fft_forward(4, a);
  }
}

void reversed_real_fft(int n, int direction, double* a) {
  if (direction >= 0) {
    reversed_real_fft_head(n, a);
    if (n > 4) all_steps<true, false>(n, nullptr, nullptr, a);
    join_real_terms(a);
  } else {
    split_real_terms(a);
    if (n > 4) {
      a[3] = -a[3];  // position 1, X_{n/4}: its own partner, only conjugated
      all_steps<false, true>(n, nullptr, nullptr, a);
      a[1] = -a[1];
    }
    reversed_real_fft_tail(n, a);
  }
}

void reversed_product_steps(int n, bool post, SpectrumOp op, void* context, double* a) {
  if (post) join_real_terms(a);
  if (n <= 4) {  // no real-data step: the whole spectrum at once
    op(context, 0, n);
    split_real_terms(a);
    return;
  }
  op(context, 0, 2);
  split_real_terms(a);
  op(context, 2, 2);
  a[3] = -a[3];  // the backward step's first move
  if (post) {
    all_steps<true, true>(n, op, context, a);
  } else {
    all_steps<false, true>(n, op, context, a);
  }
  a[1] = -a[1];  // the backward step's last move
}
