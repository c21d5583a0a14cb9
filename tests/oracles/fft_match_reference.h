// The whole transform of fft/ against the pass-by-pass reference (fft_reference.h) at one
// length: shared by the fft suite and make check-large, which covers the longer lengths.
#pragma once

#include <vector>

#include "fft/trig.h"

// While it lives, the transforms take their twiddles from the C library's cos and sin
// (fft/trig.h); afterwards from the default source again, also when a test fails.
struct LibraryTwiddles {
  LibraryTwiddles() { fft_trig_set_source(TrigSource::library); }
  ~LibraryTwiddles() { fft_trig_set_source(TrigSource::vectorised); }
  LibraryTwiddles(const LibraryTwiddles&) = delete;
  LibraryTwiddles& operator=(const LibraryTwiddles&) = delete;
};

// True when x and y hold the same doubles, bit for bit.
bool same_bits(const std::vector<double>& x, const std::vector<double>& y);

// Checks (gtest EXPECTs) that the permutation, both complex drivers and both directions of the
// real transform of seeded random data of n doubles (n a power of two ≥ 4) give the reference's
// bits, the backward real transform both of the forward spectrum and of the data.
void expect_transforms_match_reference(int n);
