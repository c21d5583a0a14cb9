// bench_progress: whole runs, recording every progress report, to measure the progress model.
//
//   build/bench/bench_progress K [K …]
//
// For each list index K a run computes π in a fresh temporary directory (all cores) and the
// tool prints: the time of each stage (set-up, initial values, passes, final quotient,
// writing) in seconds and in passes, the row of stage weights it gives (run/progress_model.cpp),
// the work meter's count of each computing stage over n, and how good the time-left estimate
// was: at every report from a quarter of the run on, the estimate against the time that really
// remained, worst relative error and the report where it happened. KELVORU_PROGRESS_DUMP=1 in
// the environment lists every report as well.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fastmul/work_meter.h"
#include "results/sizes.h"
#include "run/commands.h"
#include "run/progress_model.h"
#include "run/settings.h"

namespace {

struct Sample {
  ProgressReport report;
  int64_t units;  // the work meter's count at the report
};

class Recorder : public Toolkit {
 public:
  explicit Recorder(int k) : k_(k) {}
  int k() const { return k_; }
  void memo_clear() override {}
  void memo_add(const std::string&) override {}
  void message_box(const std::string& text, const std::string&, BoxIcon icon) override {
    if (icon == BoxIcon::warning) std::fprintf(stderr, "warning: %s\n", text.c_str());
  }
  void progress(const ProgressReport& report) override {
    samples.push_back({report, work_meter_units()});
  }
  std::vector<Sample> samples;

 private:
  int k_;
};

void measure(int k) {
  RunSizes sizes;
  run_sizes(k, sizes);
  const std::filesystem::path home = std::filesystem::current_path();
  char dir_template[] = "/tmp/kelvoru-progress-XXXXXX";
  const std::filesystem::path dir = ::mkdtemp(dir_template);
  std::filesystem::current_path(dir);
  Recorder ui(k);
  compute_command(ui, ui.k());
  std::filesystem::current_path(home);
  std::filesystem::remove_all(dir);

  // Stage ends: the reports whose fraction is exactly a stage's start in the model.
  const ProgressModel model(k, sizes.loops);
  std::vector<const Sample*> ends;  // ends[s]: the report that began stage s + 1
  size_t at = 0;
  for (int32_t s = 1; s <= model.stages(); ++s) {
    const double f = model.fraction(s, 0.0);
    while (at < ui.samples.size() && ui.samples[at].report.fraction != f) ++at;
    if (at == ui.samples.size()) {
      std::printf("k = %d: the run did not end normally\n", k);
      return;
    }
    ends.push_back(&ui.samples[at]);
  }
  const auto time_of = [&](int32_t s) {  // seconds of stage s
    const double from = s == 0 ? 0.0 : ends[s - 1]->report.elapsed;
    return ends[s]->report.elapsed - from;
  };
  const auto work_of = [&](int32_t s) {
    return static_cast<double>(ends[s]->units - ends[s - 1]->units) / sizes.n;
  };
  double pass_sum = 0, pass_min = 1e300, pass_max = 0;
  for (int32_t s = 2; s <= sizes.loops + 1; ++s) {
    pass_sum += time_of(s);
    pass_min = std::min(pass_min, time_of(s));
    pass_max = std::max(pass_max, time_of(s));
  }
  const double pass = pass_sum / sizes.loops;
  const int32_t q = sizes.loops + 2, w = sizes.loops + 3;
  const double total = ends.back()->report.elapsed;
  std::printf("k = %d: %.3f s; set-up %.3f, initial %.3f, pass %.3f (%.3f … %.3f), quotient %.3f, "
              "writing %.3f s\n",
              k, total, time_of(0), time_of(1), pass, pass_min, pass_max, time_of(q), time_of(w));
  std::printf("  weights {%.2f, %.2f, %.2f, %.2f}; work/n initial %.2f, pass %.2f, quotient %.2f\n",
              time_of(0) / pass, time_of(1) / pass, time_of(q) / pass, time_of(w) / pass,
              work_of(1), work_of(2), work_of(q));

  // With KELVORU_PROGRESS_DUMP set, every report: elapsed, fraction, left, really left.
  if (std::getenv("KELVORU_PROGRESS_DUMP") != nullptr) {
    for (const Sample& sample : ui.samples) {
      const ProgressReport& r = sample.report;
      std::printf("    %8.3f %6.4f %8.3f %8.3f\n", r.elapsed, r.fraction, r.left, total - r.elapsed);
    }
  }
  // The estimate from a quarter of the run on, against what really remained: the worst
  // relative error, and the reports off by more than 15 % and by more than a second (the
  // display's resolution, which the last moments of a run are measured in).
  double worst = 0, worst_at = 0;
  int checked = 0, outside = 0;
  for (const Sample& sample : ui.samples) {
    const ProgressReport& r = sample.report;
    const double remained = total - r.elapsed;
    if (r.elapsed < total / 4 || remained <= 0 || r.left < 0) continue;
    ++checked;
    const double error = r.left / remained - 1.0;
    if (std::fabs(error) > 0.15 && std::fabs(r.left - remained) > 1.0) ++outside;
    if (std::fabs(error) > std::fabs(worst)) {
      worst = error;
      worst_at = r.elapsed / total;
    }
  }
  std::printf("  time left from a quarter on: %d reports, worst error %+.1f %% (at %.0f %% of the "
              "run); %d off by more than 15 %% and 1 s; %zu reports in all\n",
              checked, 100 * worst, 100 * worst_at, outside, ui.samples.size());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_progress K [K …]\n");
    return 2;
  }
  run_set_threads(0);
  for (int i = 1; i < argc; ++i) measure(std::atoi(argv[i]));
  return 0;
}
