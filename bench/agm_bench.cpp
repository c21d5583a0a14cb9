// bench_agm: the iteration's thread CPU time with its last pass by the series and without.
//
//   build/bench/bench_agm K [ROUNDS]
//
// Runs the AGM iteration of list index K (initial values, passes, final quotient; no files
// written but the scratch files, in a fresh temporary directory) on one thread, ROUNDS times
// each way (default 5): without the series (every pass a product and a square root, "root")
// and with it ("series"), the two alternated and their order swapped every round. Each run is
// timed by the thread CPU time of the calling thread (CLOCK_THREAD_CPUTIME_ID), which other
// processes on a loaded machine change little. Prints every pair, the medians and the median
// of the ratios series / root.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "results/sizes.h"
#include "run/agm.h"
#include "run/agm_seam.h"
#include "run/progress.h"
#include "run/run_buffers.h"
#include "run/toolkit.h"
#include "system/work_pool.h"

namespace {

class Quiet : public Toolkit {
 public:
  void memo_clear() override {}
  void memo_add(const std::string&) override {}
  void message_box(const std::string& text, const std::string&, BoxIcon) override {
    std::fprintf(stderr, "box: %s\n", text.c_str());
  }
};

double thread_cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Thread CPU seconds of one iteration of sizes; negative when it did not converge.
double timed_run(const RunSizes& sizes, RunBuffers& buffers, bool series) {
  Quiet ui;
  RunProgress progress(ui, sizes);
  progress.setup_done();
  seam_agm_series(series);
  const double t0 = thread_cpu_seconds();
  const AgmOutcome outcome =
      run_agm(sizes, *buffers.num_a, *buffers.num_b, *buffers.num_c, buffers.work, progress);
  const double t = thread_cpu_seconds() - t0;
  return outcome == AgmOutcome::converged ? t : -1.0;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t h = v.size() / 2;
  return v.size() % 2 ? v[h] : 0.5 * (v[h - 1] + v[h]);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_agm K [ROUNDS]\n");
    return 2;
  }
  const int k = std::atoi(argv[1]);
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  RunSizes sizes;
  if (!run_sizes(k, sizes)) {
    std::fprintf(stderr, "bench_agm: K is 0 … 14\n");
    return 2;
  }
  work_pool_set_threads(1);
  char dir_template[] = "/tmp/kelvoru-agm-XXXXXX";
  const std::filesystem::path dir = ::mkdtemp(dir_template);
  std::filesystem::current_path(dir);
  RunBuffers buffers;
  if (!buffers.allocate(sizes.count)) {
    std::fprintf(stderr, "bench_agm: no memory for size %d\n", k);
    return 1;
  }
  std::printf("size %d, one thread, thread CPU seconds of the iteration\n", k);
  std::printf("%5s %9s %9s %7s\n", "round", "root", "series", "ratio");
  std::vector<double> root, series, ratio;
  for (int r = 0; r < rounds; ++r) {
    double t[2];
    for (int i = 0; i < 2; ++i) {
      const bool with_series = (i == 1) != (r % 2 == 1);
      t[with_series] = timed_run(sizes, buffers, with_series);
    }
    if (t[0] < 0 || t[1] < 0) {
      std::fprintf(stderr, "bench_agm: a run did not converge\n");
      return 1;
    }
    root.push_back(t[0]);
    series.push_back(t[1]);
    ratio.push_back(t[1] / t[0]);
    std::printf("%5d %9.3f %9.3f %7.3f\n", r + 1, t[0], t[1], t[1] / t[0]);
  }
  std::printf("median %8.3f %9.3f %7.3f\n", median(root), median(series), median(ratio));
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  return 0;
}
