// The sizes: fifteen digit counts, chosen by their list index k. Size k is 16,384 << k
// decimals (2^(k+12) base-10,000 words); this file is the one place that says so.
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

// The decimals of size k (0 … 14): 16,384 << k.
constexpr int32_t size_digits(int32_t k) { return int32_t{16384} << k; }

// The list index of the size with that many decimals, or -1 when no size has that count.
constexpr int32_t size_of_digits(int64_t digits) {
  for (int32_t k = 0; k < size_count; ++k)
    if (digits == size_digits(k)) return k;
  return -1;
}

// Fills sizes for list index k. Returns false, leaving sizes untouched, when k is outside 0 … 14.
bool run_sizes(int32_t k, RunSizes& sizes);
