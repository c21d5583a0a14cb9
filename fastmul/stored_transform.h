// stored_transform: a transform parked in a scratch file, read back for a pointwise product
// in the order the product asks for its elements (internal to fastmul).
//
// The file holds len + 2 doubles in the buffer layout (transform_buffer.h): the exponent slot
// 0, the two real terms 1 and 2, the complex pairs (3, 4) … (len − 1, len) in bit-reversed
// order (fft/reversed_real_fft.h), the lead slot len + 1. A transform that fits the static
// block of 2^16 doubles (512 KiB) is read whole in one read. A longer one is read in two windows
// of half the block: pairs below the middle of their octave through a window that moves down,
// the others through one that moves up, so that a product sweeping each octave from its middle
// outward, or the whole spectrum front to back, reads every element once. Nothing past the
// len + 2 doubles is read. One StoredTransform at a time (one block).
//
// A shared StoredTransform serves a product whose chunks run on several threads at once
// (fft/reversed_real_fft.h, real_fft_product_steps_split): multiply_pairs may then be called from
// several threads for disjoint ranges. A transform that fits the block is read whole as above
// and only read from afterwards; a longer one is read by each thread through two windows of
// its own (64 KiB each, in thread-local storage), as the block's windows are read.
#pragma once

#include <atomic>
#include <cstdint>

#include "store/scratch_store.h"

class StoredTransform {
 public:
  StoredTransform(int32_t len, const char* name, bool shared = false);
  StoredTransform(const StoredTransform&) = delete;
  StoredTransform& operator=(const StoredTransform&) = delete;

  // The exponent slots add; the real terms and the lead slots multiply.
  void multiply_ends(double* buf);
  // The pairs of buf[first … first + count − 1] (first odd ≥ 3, count even, first + count ≤
  // len + 1) become their complex products with the stored pairs.
  void multiply_pairs(double* buf, int32_t first, int32_t count);
  // Lets the file go. After a failed open, read or close: records the failure under the
  // file's name and leaves buf a zero product (elements 1 … len + 1 are 0), finite and
  // harmless until the caller checks the scratch store. Returns true when all went well.
  bool finish(double* buf);

 private:
  struct Window {
    double* block;
    int32_t from = 0, to = 0;  // the elements it holds: from … to − 1
  };

  // Reads elements from … to − 1 into w.
  void fill(Window& w, int32_t from, int32_t to);
  // multiply_pairs through the windows low and high of `window` doubles each; fill(w, from,
  // to) reads elements from … to − 1 into w.
  template <class Fill>
  void pairs_through(Window& low, Window& high, int32_t window, double* buf, int32_t first,
                     int32_t count, const Fill& fill);

  int32_t len_;
  const char* name_;
  ScratchReader file_;
  std::atomic<bool> ok_;
  bool whole_;  // read whole into the block
  bool direct_;  // shared and not whole: each thread reads through windows of its own
  uint64_t id_;  // tells this transform's elements in a thread's windows from older ones
  Window low_, high_;  // the whole transform, when it fits, sits in low_
};
