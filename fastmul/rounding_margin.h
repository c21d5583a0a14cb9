// The rounding margin of the products: every product ends by rounding its scaled convolution
// terms to integers (the carry release), and in exact arithmetic each term is an integer. The
// distance of a term from the nearest integer is the transform's rounding error; the digits can
// be trusted only while every such distance stays below 0.5. The carry release keeps the largest
// distance it met; a run reads it at its end.
#pragma once

#include <cmath>

// The distance of v from the nearest integer, exact for |v| < 2^51: adding and taking away
// 1.5 · 2^52 leaves v rounded to an integer (the sum lies in [2^52, 2^53), where the doubles
// are the integers), whatever the rounding of the one operation, then the difference is exact.
inline double distance_to_integer(double v) {
  const double nearest = (v + 0x1.8p52) - 0x1.8p52;
  return std::fabs(v - nearest);
}

// Forgets the distances met so far (the start of a run).
void rounding_margin_reset();

// Merges the largest distance that one thread met in one piece of a release (any thread, at any
// time; a single atomic maximum, so the threads never wait for one another).
void rounding_margin_merge(double distance);

// The largest distance merged since the last reset (0 when none).
double rounding_margin();
