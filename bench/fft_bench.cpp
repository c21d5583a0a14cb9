// real_fft beside FFTW 3 and beside the memory's speed: one forward plus one backward real
// transform of n doubles, in place, for n = 2^lo … 2^hi (default 2^10 … 2^26). Prints per n the
// best time of a forward + backward pair: ours on one thread, FFTW on one thread, and ours on the
// worker pool of `threads` threads (default all cores); ours over FFTW and the speed-up of the
// pool over one thread.
//
// The memory floor: a pair that reads and writes its array twice per transform (two crossings
// of memory, the rest in the caches) moves 8 × 8n bytes; the floor is that over the copy
// bandwidth this run measures (a copy of 2^24 doubles between two arrays, reads plus writes,
// the best of one and two threads, re-measured before every row and the best so far kept).
// ours/floor says how many times that least time a pair takes.
//
// Times are wall-clock (a pool's threads' CPU times add up), each the minimum over the
// repetitions, so that a repetition that another process disturbed does not count; on a shared
// machine the figures are still only as good as its quietest moments. The column "1 cpu ms" is
// the one-thread pair's median thread CPU time (CLOCK_THREAD_CPUTIME_ID), which other processes
// hardly move: the figure to compare on a loaded machine. The last column, others,
// is the CPU (in cores) that other processes used while the row was measured: a row with more
// than a few hundredths shared the machine.
//
//   bench_fft [lo hi [threads]]      e.g. bench_fft 20 26
//   bench_fft --twiddles n rounds     e.g. bench_fft --twiddles 24 15
//   bench_fft --orders n rounds       e.g. bench_fft --orders 24 15
//
// --twiddles compares the two twiddle sources (fft/trig.h) on one thread: the transforms of a
// product of 2^n doubles as products run them (forward passes in transposed order, the sweep of
// real-data and pointwise steps of a square in bit-reversed order, backward transform), first
// with the C library's sincos, then with the default source, alternated for `rounds` rounds in
// this process; thread CPU time and the median of the rounds' ratios.
//
// --orders compares the transforms of a square of 2^n doubles on one thread in the two orders
// of the spectrum: natural order (the permutation, the forward transform, the sweep of
// real-data and pointwise steps, the permutation, the backward transform) against bit-reversed
// order (the forward passes in transposed order, the sweep octave by octave, the backward
// transform); alternated for `rounds` rounds in this process, thread CPU time, the median of
// the rounds' ratios.
//
// FFTW plans in-place r2c and c2r transforms with FFTW_MEASURE; above 2^22 doubles, where full
// measuring takes minutes, each plan's measuring is capped at 25 seconds (fftw_set_timelimit),
// so FFTW's plans there may not be its best. Planning is not timed. Wisdom is kept in
// ./fft_bench.wisdom, so a second run plans at once.
// Both sides get the same page-aligned buffer, with transparent huge pages requested for it.
#include <fftw3.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

#include "fft/complex_fft.h"
#include "fft/real_fft.h"
#include "fft/reversed_real_fft.h"
#include "fft/trig.h"
#include "system/work_pool.h"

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

// CPU seconds of all processes (from /proc/stat) and of this one.
double machine_cpu_seconds() {
  unsigned long long user = 0, nice = 0, system = 0, idle = 0, iowait = 0, irq = 0, softirq = 0,
                     steal = 0;
  FILE* f = std::fopen("/proc/stat", "r");
  if (f == nullptr) return 0.0;
  int got = std::fscanf(f, "cpu %llu %llu %llu %llu %llu %llu %llu %llu", &user, &nice, &system,
                        &idle, &iowait, &irq, &softirq, &steal);
  std::fclose(f);
  if (got != 8) return 0.0;
  return static_cast<double>(user + nice + system + irq + softirq + steal) /
         static_cast<double>(sysconf(_SC_CLK_TCK));
}

double own_cpu_seconds() {
  rusage r;
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
         static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) * 1e-6;
}

double thread_cpu_seconds() {
  timespec t;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 == 1 ? v[m] : 0.5 * (v[m - 1] + v[m]);
}

// Median thread CPU time over reps of one call of pair() on this thread, the buffer reset from
// input before each.
template <class Pair>
double median_pair_cpu_seconds(int reps, double* buf, const double* input, size_t count,
                               Pair pair) {
  std::vector<double> t(reps);
  for (int r = 0; r < reps; ++r) {
    std::memcpy(buf, input, count * sizeof(double));
    const double t0 = thread_cpu_seconds();
    pair();
    t[r] = thread_cpu_seconds() - t0;
  }
  return median(t);
}

// Least wall-clock time over reps of one call of pair(), the buffer reset from input before
// each.
template <class Pair>
double best_pair_seconds(int reps, double* buf, const double* input, size_t count, Pair pair) {
  double best = 1e30;
  for (int r = 0; r < reps; ++r) {
    std::memcpy(buf, input, count * sizeof(double));
    Clock::time_point t0 = Clock::now();
    pair();
    best = std::min(best, seconds_since(t0));
  }
  return best;
}

// Bytes per second of a copy between two arrays far larger than the caches, counting the bytes
// read and the bytes written: the best of a few copies on one thread and on `threads` threads
// (each thread a contiguous share).
double copy_bandwidth(int threads) {
  constexpr size_t kCount = size_t{1} << 24;  // 128 MiB per array
  static double* from = alloc_doubles(kCount);
  static double* to = alloc_doubles(kCount);
  double best = 1e30;
  for (int t : {1, threads}) {
    work_pool_set_threads(t);
    for (int r = 0; r < 3; ++r) {
      Clock::time_point t0 = Clock::now();
      parallel_for(t, [&](int i) {
        const size_t first = kCount * i / t, end = kCount * (i + 1) / t;
        std::memcpy(to + first, from + first, (end - first) * sizeof(double));
      });
      best = std::min(best, seconds_since(t0));
    }
  }
  return 2.0 * kCount * sizeof(double) / best;
}

// The pointwise step of a square on buf, as a product sweep's op.
auto square_of(double* buf) {
  return [buf](int first, int c) {
    for (int j = first; j < first + c; j += 2) {
      const double x = buf[j], y = buf[j + 1];
      buf[j] = x * x - y * y;
      buf[j + 1] = 2.0 * x * y;
    }
  };
}

// The --twiddles comparison (see the head of this file).
int compare_twiddle_sources(int b, int rounds) {
  const int n = 1 << b;
  const size_t count = static_cast<size_t>(n) + 2;
  double* buf = alloc_doubles(count);
  double* input = alloc_doubles(count);
  std::mt19937_64 gen(b);
  for (int j = 0; j < n; ++j) input[j] = static_cast<double>(gen() % 10000);
  work_pool_set_threads(1);
  const auto square_op = square_of(buf);
  // The transforms of a product as products run them (fft/reversed_real_fft.h).
  auto product_pair = [&] {
    reversed_real_fft_head(n, buf);
    reversed_product_steps(n, true, square_op, buf);
    reversed_real_fft_tail(n, buf);
  };
  std::printf("the transforms of a square of 2^%d doubles on one thread, thread CPU time\n", b);
  std::printf("%6s %12s %12s %8s\n", "round", "library ms", "default ms", "ratio");
  std::vector<double> ratios;
  for (int r = 0; r < rounds; ++r) {
    fft_trig_set_source(TrigSource::library);
    const double before = median_pair_cpu_seconds(1, buf, input, count, product_pair);
    fft_trig_set_source(TrigSource::vectorised);
    const double after = median_pair_cpu_seconds(1, buf, input, count, product_pair);
    ratios.push_back(after / before);
    std::printf("%6d %12.1f %12.1f %8.3f\n", r + 1, before * 1e3, after * 1e3, after / before);
    std::fflush(stdout);
  }
  std::printf("median ratio default / library: %.3f (default source: %s)\n", median(ratios),
              fft_trig_vectorised() ? "SLEEF" : "the C library, SLEEF or AVX2 missing");
  std::free(buf);
  std::free(input);
  return 0;
}

// The --orders comparison (see the head of this file).
int compare_orders(int b, int rounds) {
  const int n = 1 << b;
  const size_t count = static_cast<size_t>(n) + 2;
  double* buf = alloc_doubles(count);
  double* input = alloc_doubles(count);
  std::mt19937_64 gen(b);
  for (int j = 0; j < n; ++j) input[j] = static_cast<double>(gen() % 10000);
  work_pool_set_threads(1);
  const auto square_op = square_of(buf);
  auto natural = [&] {
    real_fft_head(n, buf);
    real_fft_product_steps(n, true, square_op, buf);
    real_fft_tail(n, buf);
  };
  auto reversed = [&] {
    reversed_real_fft_head(n, buf);
    reversed_product_steps(n, true, square_op, buf);
    reversed_real_fft_tail(n, buf);
  };
  std::printf("the transforms of a square of 2^%d doubles on one thread, thread CPU time\n", b);
  std::printf("%6s %12s %12s %8s\n", "round", "natural ms", "reversed ms", "ratio");
  std::vector<double> ratios;
  for (int r = 0; r < rounds; ++r) {
    const double before = median_pair_cpu_seconds(1, buf, input, count, natural);
    const double after = median_pair_cpu_seconds(1, buf, input, count, reversed);
    ratios.push_back(after / before);
    std::printf("%6d %12.1f %12.1f %8.3f\n", r + 1, before * 1e3, after * 1e3, after / before);
    std::fflush(stdout);
  }
  std::printf("median ratio reversed / natural: %.3f\n", median(ratios));
  std::free(buf);
  std::free(input);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--twiddles") == 0) {
    return compare_twiddle_sources(std::atoi(argv[2]), std::atoi(argv[3]));
  }
  if (argc == 4 && std::strcmp(argv[1], "--orders") == 0) {
    return compare_orders(std::atoi(argv[2]), std::atoi(argv[3]));
  }
  int lo = argc > 2 ? std::atoi(argv[1]) : 10;
  int hi = argc > 2 ? std::atoi(argv[2]) : 26;
  work_pool_set_threads(argc > 3 ? std::atoi(argv[3]) : 0);
  const int threads = work_pool_threads();
  std::printf("forward + backward real transform pair, in place; least wall-clock time;\n"
              "ours and FFTW on one thread, ours N on the pool of %d threads\n", threads);
  std::printf("%10s %7s %9s %10s %10s %10s %7s %10s %7s %8s %8s %8s %9s %7s\n", "n", "copy",
              "floor ms", "ours 1 ms", "1 cpu ms", "FFTW 1 ms", "/FFTW", "ours N ms", "/FFTW", "speed-up",
              "1/floor", "N/floor", "planning", "others");
  std::printf("%10s %7s\n", "", "GB/s");
  double bandwidth = 0.0;
  const char* wisdom = "fft_bench.wisdom";
  fftw_import_wisdom_from_filename(wisdom);
  for (int b = lo; b <= hi; ++b) {
    int n = 1 << b;
    size_t count = static_cast<size_t>(n) + 2;
    double* buf = alloc_doubles(count);
    double* input = alloc_doubles(count);
    std::mt19937_64 gen(b);
    for (int j = 0; j < n; ++j) input[j] = static_cast<double>(gen() % 10000);
    auto ours_pair = [&] {
      real_fft(n, 1, buf);
      real_fft(n, -1, buf);
    };

    bandwidth = std::max(bandwidth, copy_bandwidth(threads));
    const double floor = 8.0 * 8.0 * n / bandwidth;

    // Enough repetitions for about half a second per column, at least 5.
    const double machine0 = machine_cpu_seconds(), own0 = own_cpu_seconds();
    const Clock::time_point row0 = Clock::now();
    work_pool_set_threads(1);
    Clock::time_point t0 = Clock::now();
    std::memcpy(buf, input, count * sizeof(double));
    ours_pair();
    double once = seconds_since(t0);
    int reps = std::clamp(static_cast<int>(0.5 / std::max(once, 1e-7)), 5, 20001);

    double ours = best_pair_seconds(reps, buf, input, count, ours_pair);
    double ours_cpu = median_pair_cpu_seconds(reps, buf, input, count, ours_pair);
    work_pool_set_threads(threads);
    double pooled = best_pair_seconds(reps, buf, input, count, ours_pair);

    fftw_set_timelimit(b <= 22 ? FFTW_NO_TIMELIMIT : 25.0);
    Clock::time_point p0 = Clock::now();
    auto* spectrum = reinterpret_cast<fftw_complex*>(buf);
    fftw_plan forward = fftw_plan_dft_r2c_1d(n, buf, spectrum, FFTW_MEASURE);
    fftw_plan backward = fftw_plan_dft_c2r_1d(n, spectrum, buf, FFTW_MEASURE);
    double planning = seconds_since(p0);
    double fftw = best_pair_seconds(reps, buf, input, count, [&] {
      fftw_execute(forward);
      fftw_execute(backward);
    });
    fftw_destroy_plan(forward);
    fftw_destroy_plan(backward);

    const double others = (machine_cpu_seconds() - machine0 - (own_cpu_seconds() - own0)) /
                          seconds_since(row0);
    std::printf(
        "%10d %7.1f %9.3f %10.3f %10.3f %10.3f %7.2f %10.3f %7.2f %8.2f %8.2f %8.2f %7.1f s %7.2f\n",
        n, bandwidth * 1e-9, floor * 1e3, ours * 1e3, ours_cpu * 1e3, fftw * 1e3, ours / fftw,
        pooled * 1e3, pooled / fftw, ours / pooled, ours / floor, pooled / floor, planning,
        std::max(others, 0.0));
    std::fflush(stdout);
    std::free(buf);
    std::free(input);
    fftw_export_wisdom_to_filename(wisdom);
  }
  return 0;
}
