// carry_release: the two-level carry release of buffer_to_big (its step 7), split into
// independent chains whose starting carries are guessed and then checked exactly.
//
// The release walks the words from the last kept one up to word 1. Word k takes the scaled
// term scale · term[k] plus the carry c0 that reaches it:
//   x = (scale · term[k] + c0 + 0.5) · inv2        (inv2 = (1/radix)², in doubles)
//   c1' = trunc(x) − 1;  y = (x − c1') · radix;  t = trunc(y)
//   word[k] = trunc((y − t) · radix);  then c0 = c1 + t and c1 = c1'.
// The pair (c0, c1) is all that passes from one word to the next, so the words of a stretch
// are a fixed function of the pair at its start and of its terms. Every step waits for the
// one before it (some forty cycles of latency per word), which makes a plain loop slow.
//
// The release therefore cuts the words into chunks. The lowest chunk starts from the true
// carry; every other chunk starts `warmup` words below its lower edge from the pair (0, 0)
// and runs those words without keeping them. A wrong carry loses its influence within a few
// words (each word divides it by the radix) unless it meets a run of words at radix − 1 or
// 0, so at the edge the guessed pair is almost always the true one. Chunks run interleaved
// (several chains in one loop, whose steps overlap in the processor) and in groups over the
// worker pool. Then, in order from the lowest chunk up, each chunk's guessed starting pair is
// compared with the true pair at its edge, which the chunk below has just delivered: when
// they are equal, every word of the chunk is exactly what the plain loop gives; when not, the
// chunk is released again from the true pair. The words, and the pair handed back, are
// therefore bit for bit those of the plain loop, for every layout and thread count.
#pragma once

#include <cstdint>

// The carry passed upward: c0 into the next word up, c1 into the word above that. Both are
// integers of magnitude far below 2^53, so their conversions to double are exact.
struct CarryPair {
  int64_t c0;
  int64_t c1;
};

// How the words are cut: `groups` groups of carry_chains_per_group chunks each (groups = 0:
// one plain loop), every guessed chunk preceded by `warmup` words (0 … carry_max_warmup)
// whose results are discarded.
struct CarryLayout {
  int32_t groups;
  int32_t warmup;
};

constexpr int32_t carry_chains_per_group = 16;
constexpr int32_t carry_max_warmup = 256;
constexpr int32_t carry_max_groups = 16;

// The layout buffer_to_big uses for n words: one plain loop for short releases, otherwise
// enough groups to keep the pool's threads busy, with a warm-up of a few dozen words.
CarryLayout carry_layout_for(int32_t n);

// Releases the carry into words n, n − 1, …, 1 of word (n ≥ 0; word[k] from term[k], the
// steps above) from the pair carry, with the given layout, and returns the pair after word 1.
// Reads term[1 … n] only and writes word[1 … n] only. A layout that does not fit n (too many
// chunks for the words, or groups = 0) falls back to the plain loop; the result is the same.
// Precondition: the scaled terms and the carries stay below 2^52 in magnitude (true of every
// product of the transform), so that every truncated value is an exact integer in a double.
// The largest distance of a scaled term from its integer is merged into the rounding margin
// (rounding_margin.h); the words do not depend on it.
CarryPair carry_release(int32_t n, int32_t radix, double scale, const double* term,
                        CarryPair carry, int16_t* word, CarryLayout layout);
