// The rounding margin of a transform product: how far the backward transform's scaled terms
// lie from the nearest integer, and from the exact terms of the product, which GMP computes.
#pragma once

#include <cstdint>

#include "oracles/fastmul_oracle.h"

namespace fastmul_test {

// A term rounds to the right integer while its error stays below this figure; beyond it a
// digit may come out wrong.
constexpr double kDigitsRight = 0.5;

struct Margin {
  double distance;  // the largest distance of a scaled term from its nearest integer
  double error;     // the largest distance of a scaled term from the exact term
};

// Multiplies the first len/2 + 1 words of a and b through one transform of length len as
// every product of a run does (both forward transforms, the second factor's parked in a
// scratch file and streamed back in the pointwise product, the backward transform; the
// spectrum in bit-reversed order, fft/reversed_real_fft.h) and measures its len scaled terms
// against their nearest integers and against the exact cyclic convolution of the loaded words
// (one GMP product). a and b have len + 2 words; the scratch file "margin.dat" is written in
// the current directory.
Margin one_transform_margin(const Record& a, const Record& b, int32_t len);

// The same product three ways against one exact convolution: with the spectrum in natural
// order (real_fft, the products' order before the bit-reversed one) and each twiddle source
// (fft/trig.h), the C library's sincos first, then the default source, SLEEF's where it runs
// (where it does not, both figures are the scalar one's); then as products run now, in
// bit-reversed order with the default source. The default source is in force again afterwards.
struct MarginColumns {
  Margin scalar, vectorised, reversed;
};
MarginColumns one_transform_margins(const Record& a, const Record& b, int32_t len);

}  // namespace fastmul_test
