// RunBuffers: the four buffers that hold everything of a run in memory: the numbers num_a,
// num_b, num_c of count words (8 + 2·count bytes each) and the transform buffer work of count
// doubles (8·count bytes), allocated in that order and released in the reverse one.
#pragma once

#include <cstdint>

#include "bignum/big_real.h"

class RunBuffers {
 public:
  RunBuffers() = default;
  ~RunBuffers() { release(); }
  RunBuffers(const RunBuffers&) = delete;
  RunBuffers& operator=(const RunBuffers&) = delete;

  // Allocates all four; on a failure releases those made and returns false.
  bool allocate(int32_t count);
  // Releases work, num_c, num_b, num_a (those that exist).
  void release();

  BigReal* num_a = nullptr;
  BigReal* num_b = nullptr;
  BigReal* num_c = nullptr;
  double* work = nullptr;
};

