// RunBuffers: the four buffers that hold everything of a run in memory: the numbers num_a,
// num_b, num_c of count words (8 + 2·count bytes each) and the transform buffer work of count
// doubles (8·count bytes), allocated in that order and released in the reverse one.
// Below transform length 2^20 (count ≤ 2^20 + 1) a fifth, second, of count doubles (at most
// 8 MiB) lets products send two transforms forward at once (fastmul/second_buffer.h); it is
// installed while it exists. Without it, when the memory cannot be had, the run computes the
// same with one buffer.
#pragma once

#include <cstdint>

#include "bignum/big_real.h"

class RunBuffers {
 public:
  RunBuffers() = default;
  ~RunBuffers() { release(); }
  RunBuffers(const RunBuffers&) = delete;
  RunBuffers& operator=(const RunBuffers&) = delete;

  // Allocates all four (and second, where it is used); on a failure of one of the four
  // releases those made and returns false.
  bool allocate(int32_t count);
  // Releases second (withdrawn first), work, num_c, num_b, num_a (those that exist).
  void release();

  BigReal* num_a = nullptr;
  BigReal* num_b = nullptr;
  BigReal* num_c = nullptr;
  double* work = nullptr;
  double* second = nullptr;
};

