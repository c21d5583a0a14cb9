/*
 * Derives a run's sizes from list index k: for k = 0, n = 4,096, count 4,098, digits 16,384, loops
 * 11.
 */
#include "results/sizes.h"

bool run_sizes(int32_t k, RunSizes& sizes) {
  if (k < 0 || k >= size_count) return false;
  const int32_t n = size_digits(k) / 4;
  sizes = RunSizes{k, n, n + 2, size_digits(k), k + 11};
  return true;
}
