// The counted twiddle source: SLEEF's four-lane sincos (fft/trig_sleef_avx2.cpp) when the build
// has it and the processor runs AVX2, else the C library's cos and sin one angle at a time
// (fft/library_cos_sin.h).
#include "fft/trig.h"

#include <atomic>

#include "fft/library_cos_sin.h"
#include "system/cpu_features.h"

#if KELVORU_HAVE_SLEEF
#include "fft/trig_sleef_avx2.h"
#endif

namespace {
// Per thread, so that the counter costs one add without synchronisation; evaluations made by
// pool workers are credited to the thread whose transform they served.
thread_local long trig_calls = 0;

std::atomic<bool> library_chosen{false};

bool use_sleef() {
#if KELVORU_HAVE_SLEEF
  static const bool runs = cpu_has_avx2() && __builtin_cpu_supports("fma");
  return runs && !library_chosen.load(std::memory_order_relaxed);
#else
  return false;
#endif
}

// The four lanes, uncounted.
void cos_sin4(const double x[4], double c[4], double s[4]) {
#if KELVORU_HAVE_SLEEF
  if (use_sleef()) {
    fft_detail::sleef_cos_sin4(x, c, s);
    return;
  }
#endif
  for (int i = 0; i < 4; ++i) fft_detail::library_cos_sin(x[i], c[i], s[i]);
}

// One angle, uncounted: lane 0 of a four-lane call where the source is SLEEF's, so that its bits
// are those of every lane.
void cos_sin1(double x, double& c, double& s) {
  if (!use_sleef()) {
    fft_detail::library_cos_sin(x, c, s);
    return;
  }
  const double xs[4] = {x, x, x, x};
  double cs[4], ss[4];
  cos_sin4(xs, cs, ss);
  c = cs[0];
  s = ss[0];
}

}  // namespace

double fft_cos(double x) {
  ++trig_calls;
  double c, s;
  cos_sin1(x, c, s);
  return c;
}

double fft_sin(double x) {
  ++trig_calls;
  double c, s;
  cos_sin1(x, c, s);
  return s;
}

void fft_cos_sin(double x, double& c, double& s) {
  trig_calls += 2;
  cos_sin1(x, c, s);
}

void fft_cos_sin4(const double x[4], double c[4], double s[4]) {
  trig_calls += 8;
  cos_sin4(x, c, s);
}

void fft_trig_set_source(TrigSource source) {
  library_chosen.store(source == TrigSource::library, std::memory_order_relaxed);
}

bool fft_trig_vectorised() { return use_sleef(); }

long fft_trig_calls() { return trig_calls; }

void fft_trig_credit_calls(long calls) { trig_calls += calls; }
