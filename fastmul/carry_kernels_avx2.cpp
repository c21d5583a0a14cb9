// The carry release's lockstep kernel with AVX2: four chains per vector, four vectors, blocks
// of four steps. Compiled with -mavx2 (without -mfma: no fused multiply-add can appear); it
// runs only where cpu_has_avx2().
//
// Per vector of chains the step is the scalar one, lane by lane:
//   X = (scale·T + C0 + 0.5)·inv2;  C1' = trunc(X) − 1;  Y = (X − C1')·r;  Tt = trunc(Y);
//   W = trunc((Y − Tt)·r);  C0 = C1 + Tt;  C1 = C1'.
// C0, C1, C1' and Tt are integers of magnitude below 2^53 held as doubles: every sum of them
// is exact and trunc (rounding toward zero) gives the value that the 64-bit conversion gives,
// so the words and the pairs are those of release_word. Beside the step, the largest distance
// |scale·T − nearest integer| of the block goes to the rounding margin.
#include <immintrin.h>

#include <algorithm>

#include "fastmul/carry_kernels.h"
#include "fastmul/rounding_margin.h"

namespace carry_detail {

namespace {

constexpr int32_t kLanes = 4;
constexpr int32_t kVectors = kChains / kLanes;
static_assert(kVectors * kLanes == kChains, "a group fills whole vectors");

inline __m256d trunc_pd(__m256d v) {
  return _mm256_round_pd(v, _MM_FROUND_TO_ZERO | _MM_FROUND_NO_EXC);
}

// Rows a, b, c, d of a 4 × 4 block become its columns.
inline void transpose(__m256d& a, __m256d& b, __m256d& c, __m256d& d) {
  const __m256d t0 = _mm256_unpacklo_pd(a, b);
  const __m256d t1 = _mm256_unpackhi_pd(a, b);
  const __m256d t2 = _mm256_unpacklo_pd(c, d);
  const __m256d t3 = _mm256_unpackhi_pd(c, d);
  a = _mm256_permute2f128_pd(t0, t2, 0x20);
  b = _mm256_permute2f128_pd(t1, t3, 0x20);
  c = _mm256_permute2f128_pd(t0, t2, 0x31);
  d = _mm256_permute2f128_pd(t1, t3, 0x31);
}

// The four int16 words in the low half of w, to p (no alignment needed).
inline void store_words(int16_t* p, __m128i w) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(p), w);
}

}  // namespace

int32_t lockstep_avx2(const Constants& k, int32_t steps, const double* (&term)[kChains],
                      int16_t* (&out)[kChains], CarryPair (&c)[kChains]) {
  const int32_t blocks = steps / 4;
  if (blocks == 0) return 0;
  const __m256d scale = _mm256_set1_pd(k.scale);
  const __m256d half = _mm256_set1_pd(0.5);
  const __m256d inv2 = _mm256_set1_pd(k.inv2);
  const __m256d r = _mm256_set1_pd(k.r);
  const __m256d one = _mm256_set1_pd(1.0);
  const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffff));
  __m256d far = _mm256_setzero_pd();  // the largest distance of a term from its integer
  __m256d c0[kVectors], c1[kVectors];
  for (int32_t v = 0; v < kVectors; ++v) {
    const CarryPair* p = c + v * kLanes;
    c0[v] = _mm256_setr_pd(static_cast<double>(p[0].c0), static_cast<double>(p[1].c0),
                           static_cast<double>(p[2].c0), static_cast<double>(p[3].c0));
    c1[v] = _mm256_setr_pd(static_cast<double>(p[0].c1), static_cast<double>(p[1].c1),
                           static_cast<double>(p[2].c1), static_cast<double>(p[3].c1));
  }
  for (int32_t b = 0; b < blocks; ++b) {
    const int32_t s = 4 * b;
    // Terms of steps s … s + 3: lane q of a chain's load is its step s + 3 − q; after the
    // transpose, vector q of a group of four chains holds that step of each.
    __m256d term_at[kVectors][4];
    for (int32_t v = 0; v < kVectors; ++v) {
      __m256d* t = term_at[v];
      for (int32_t lane = 0; lane < kLanes; ++lane) {
        t[lane] = _mm256_loadu_pd(term[v * kLanes + lane] - s - 3);
      }
      transpose(t[0], t[1], t[2], t[3]);
    }
    __m128i word_at[kVectors][4];
    for (int32_t q = 3; q >= 0; --q) {
      for (int32_t v = 0; v < kVectors; ++v) {
        const __m256d scaled = _mm256_mul_pd(scale, term_at[v][q]);
        const __m256d x = _mm256_mul_pd(_mm256_add_pd(_mm256_add_pd(scaled, c0[v]), half), inv2);
        const __m256d nearest =
            _mm256_round_pd(scaled, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
        far = _mm256_max_pd(far, _mm256_and_pd(_mm256_sub_pd(scaled, nearest), magnitude));
        const __m256d c1_next = _mm256_sub_pd(trunc_pd(x), one);
        const __m256d y = _mm256_mul_pd(_mm256_sub_pd(x, c1_next), r);
        const __m256d t = trunc_pd(y);
        word_at[v][q] = _mm256_cvttpd_epi32(_mm256_mul_pd(_mm256_sub_pd(y, t), r));
        c0[v] = _mm256_add_pd(c1[v], t);
        c1[v] = c1_next;
      }
    }
    // Words of steps s … s + 3, lane = chain: transposed, chain j's four words lie in memory
    // order (out[j][−s − 3] … out[j][−s]).
    for (int32_t v = 0; v < kVectors; ++v) {
      const __m128i* w = word_at[v];
      const __m128i t0 = _mm_unpacklo_epi32(w[0], w[1]);
      const __m128i t1 = _mm_unpacklo_epi32(w[2], w[3]);
      const __m128i t2 = _mm_unpackhi_epi32(w[0], w[1]);
      const __m128i t3 = _mm_unpackhi_epi32(w[2], w[3]);
      const __m128i chains01 =
          _mm_packs_epi32(_mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1));
      const __m128i chains23 =
          _mm_packs_epi32(_mm_unpacklo_epi64(t2, t3), _mm_unpackhi_epi64(t2, t3));
      int16_t* const* o = out + v * kLanes;
      store_words(o[0] - s - 3, chains01);
      store_words(o[1] - s - 3, _mm_unpackhi_epi64(chains01, chains01));
      store_words(o[2] - s - 3, chains23);
      store_words(o[3] - s - 3, _mm_unpackhi_epi64(chains23, chains23));
    }
  }
  for (int32_t v = 0; v < kVectors; ++v) {
    alignas(32) double d0[kLanes], d1[kLanes];
    _mm256_store_pd(d0, c0[v]);
    _mm256_store_pd(d1, c1[v]);
    for (int32_t lane = 0; lane < kLanes; ++lane) {
      c[v * kLanes + lane] =
          CarryPair{static_cast<int64_t>(d0[lane]), static_cast<int64_t>(d1[lane])};
    }
  }
  alignas(32) double lanes[kLanes];
  _mm256_store_pd(lanes, far);
  rounding_margin_merge(std::max({lanes[0], lanes[1], lanes[2], lanes[3]}));
  const int32_t done = 4 * blocks;
  for (int32_t j = 0; j < kChains; ++j) {
    term[j] -= done;
    out[j] -= done;
  }
  return done;
}

}  // namespace carry_detail
