// real_fft beside FFTW 3: one forward plus one backward real transform of n doubles, in place,
// single thread, for n = 2^lo … 2^hi (default 2^10 … 2^26). Prints per n the median time of
// a forward + backward pair for both and the ratio ours / FFTW.
//
//   bench_fft [lo hi]      e.g. bench_fft 20 26
//
// FFTW plans in-place r2c and c2r transforms with FFTW_MEASURE up to 2^23 doubles and with
// FFTW_ESTIMATE above, where measuring would plan for minutes; planning is not timed. Both
// sides get the same 64-byte aligned buffer, with transparent huge pages requested for it.
#include <fftw3.h>
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "fft/real_fft.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

double* alloc_doubles(size_t count) {
  size_t bytes = (count * sizeof(double) + 4095) / 4096 * 4096;
  auto* p = static_cast<double*>(std::aligned_alloc(4096, bytes));
  if (p == nullptr) {
    std::fprintf(stderr, "out of memory for %zu doubles\n", count);
    std::exit(1);
  }
  madvise(p, bytes, MADV_HUGEPAGE);
  std::memset(p, 0, bytes);
  return p;
}

// Median over reps of the time of one call of pair(), the buffer reset from input before each.
template <class Pair>
double median_pair_seconds(int reps, double* buf, const double* input, size_t count, Pair pair) {
  std::vector<double> times;
  for (int r = 0; r < reps; ++r) {
    std::memcpy(buf, input, count * sizeof(double));
    Clock::time_point t0 = Clock::now();
    pair();
    times.push_back(seconds_since(t0));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int lo = argc > 2 ? std::atoi(argv[1]) : 10;
  int hi = argc > 2 ? std::atoi(argv[2]) : 26;
  std::printf("forward + backward real transform pair, in place, one thread; median time\n");
  std::printf("%10s %12s %12s %7s   %s\n", "n", "ours ms", "FFTW ms", "ratio", "FFTW plan");
  for (int b = lo; b <= hi; ++b) {
    int n = 1 << b;
    size_t count = static_cast<size_t>(n) + 2;
    double* buf = alloc_doubles(count);
    double* input = alloc_doubles(count);
    std::mt19937_64 gen(b);
    for (int j = 0; j < n; ++j) input[j] = static_cast<double>(gen() % 10000);

    // Enough repetitions for about half a second per side, at least 5.
    Clock::time_point t0 = Clock::now();
    std::memcpy(buf, input, count * sizeof(double));
    real_fft(n, 1, buf);
    real_fft(n, -1, buf);
    double once = seconds_since(t0);
    int reps = std::clamp(static_cast<int>(0.5 / std::max(once, 1e-7)), 5, 20001);

    double ours = median_pair_seconds(reps, buf, input, count, [&] {
      real_fft(n, 1, buf);
      real_fft(n, -1, buf);
    });

    bool measure = b <= 23;
    unsigned flags = measure ? FFTW_MEASURE : FFTW_ESTIMATE;
    Clock::time_point p0 = Clock::now();
    auto* spectrum = reinterpret_cast<fftw_complex*>(buf);
    fftw_plan forward = fftw_plan_dft_r2c_1d(n, buf, spectrum, flags);
    fftw_plan backward = fftw_plan_dft_c2r_1d(n, spectrum, buf, flags);
    double planning = seconds_since(p0);
    double fftw = median_pair_seconds(reps, buf, input, count, [&] {
      fftw_execute(forward);
      fftw_execute(backward);
    });
    fftw_destroy_plan(forward);
    fftw_destroy_plan(backward);

    std::printf("%10d %12.4f %12.4f %7.2f   %s %.1f s\n", n, ours * 1e3, fftw * 1e3, ours / fftw,
                measure ? "MEASURE" : "ESTIMATE", planning);
    std::fflush(stdout);
    std::free(buf);
    std::free(input);
  }
  return 0;
}
