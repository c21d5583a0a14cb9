// Sizes of a run, derived from the list index k of the digit choice.
#pragma once

#include <cstdint>

// Number of digit choices: list indexes 0 … 14.
inline constexpr int32_t size_count = 15;

struct RunSizes {
  int32_t k;       // list index, 0 … 14
  int32_t n;       // 2^(k+12): base-10,000 words after the point, and the transform length
  int32_t count;   // L = n + 2: the word count of every number of the run
  int32_t digits;  // 4n: the decimals written out
  int32_t loops;   // k + 11: the passes announced (and made) by the iteration
};

// Fills sizes for list index k. Returns false, leaving sizes untouched, when k is outside 0 … 14.
bool run_sizes(int32_t k, RunSizes& sizes);
