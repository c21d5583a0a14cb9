/*
 * One atomic double holds the largest distance merged by any thread since the last reset.
 */
#include "fastmul/rounding_margin.h"

#include <atomic>

namespace {

std::atomic<double> largest{0.0};

}  // namespace

void rounding_margin_reset() { largest.store(0.0, std::memory_order_relaxed); }

void rounding_margin_merge(double distance) {
  double seen = largest.load(std::memory_order_relaxed);
  // A failed exchange refreshes seen; the loop ends once distance no longer exceeds it.
  while (distance > seen &&
         !largest.compare_exchange_weak(seen, distance, std::memory_order_relaxed)) {
  }
}

double rounding_margin() { return largest.load(std::memory_order_relaxed); }
