/*
 * Derives a run's sizes from k: k = 0 gives n 4,096, count 4,098, 16,384 digits, 11 passes.
 */
#include "run/sizes.h"

bool run_sizes(int32_t k, RunSizes& sizes) {
  if (k < 0 || k >= size_count) return false;
  const int32_t n = int32_t{1} << (k + 12);
  sizes = RunSizes{k, n, n + 2, 4 * n, k + 11};
  return true;
}
