// Counted wrappers of the C library's cos and sin.
#include "fft/trig.h"

#include <cmath>

namespace {
// Per thread, so that the counter costs one add without synchronisation; calls made by pool
// workers are credited to the thread whose transform they served.
thread_local long trig_calls = 0;
}  // namespace

double fft_cos(double x) {
  ++trig_calls;
  return std::cos(x);
}

double fft_sin(double x) {
  ++trig_calls;
  return std::sin(x);
}

void fft_cos_sin(double x, double& c, double& s) {
  trig_calls += 2;
#if defined(__GLIBC__)
  ::sincos(x, &s, &c);
#else
  // Another C library's sincos may round otherwise than its cos and sin (mingw-w64's does, in
  // a few angles in a million): the two calls keep the transform's bits the same either way.
  c = std::cos(x);
  s = std::sin(x);
#endif
}

long fft_trig_calls() { return trig_calls; }

void fft_trig_credit_calls(long calls) { trig_calls += calls; }
