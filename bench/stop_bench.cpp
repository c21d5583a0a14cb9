// bench_stop: how long a run takes to end after a stop request, at points spread over a run.
//
//   build/bench/bench_stop K [STOPS [LAST [SEED]]]
//
// Makes STOPS runs of list index K (all cores, each in a fresh temporary directory). Run i is
// stopped when its progress has passed LAST · (i + 0.5) / STOPS of the run (LAST is 1 unless
// given: a smaller one keeps the stops in the first part of a long run), plus a random delay of
// up to half a second so that the request lands inside a stage, from another thread, as the
// window's 中止 does. Prints, for each, the fraction reached and the milliseconds from the
// request to the end of the compute command, and to its stop line (the engine has ended and
// the scratch files are removed; the buffers are released after it), and the CPU time all
// threads used meanwhile (what the stop costs on a machine that others keep busy), then the
// worst case.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "run/commands.h"
#include "run/settings.h"
#include "store/scratch_store.h"
#include "system/stop_request.h"

namespace {

using Clock = std::chrono::steady_clock;

// CPU seconds the process has used so far, all threads, user and system.
double cpu_seconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
}

class Watched : public Toolkit {
 public:
  explicit Watched(int k) : k_(k) {}
  int k() const { return k_; }
  void memo_clear() override {}
  void memo_add(const std::string& line) override {
    last_line = line;
    lined = Clock::now();
  }
  void message_box(const std::string& text, const std::string&, BoxIcon) override {
    std::fprintf(stderr, "box: %s\n", text.c_str());
  }
  void progress(const ProgressReport& report) override { fraction.store(report.fraction); }

  std::atomic<double> fraction{0.0};
  std::string last_line;
  Clock::time_point lined;  // when the last memo line came (the stop line: scratch files gone)

 private:
  int k_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_stop K [STOPS [LAST [SEED]]]\n");
    return 2;
  }
  const int k = std::atoi(argv[1]);
  const int stops = argc > 2 ? std::atoi(argv[2]) : 5;
  const double last = argc > 3 ? std::atof(argv[3]) : 1.0;
  std::mt19937 random(argc > 4 ? std::atoi(argv[4]) : 1);
  run_set_threads(0);
  const std::filesystem::path home = std::filesystem::current_path();
  double worst = 0;
  for (int i = 0; i < stops; ++i) {
    char dir_template[] = "/tmp/kelvoru-stop-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(dir_template);
    std::filesystem::current_path(dir);
    withdraw_run_stop();
    Watched ui(k);
    std::atomic<bool> ended{false};
    Clock::time_point requested{}, returned{};
    double at = 0, cpu_requested = 0;
    std::thread stopper([&] {
      const double target = last * (i + 0.5) / stops;
      while (!ended.load() && ui.fraction.load() < target)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      std::this_thread::sleep_for(
          std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 500)(random)));
      if (ended.load()) return;
      at = ui.fraction.load();
      cpu_requested = cpu_seconds();
      requested = Clock::now();
      request_run_stop();
    });
    compute_command(ui, ui.k());
    returned = Clock::now();
    const double cpu_after = cpu_seconds();
    ended.store(true);
    stopper.join();
    std::filesystem::current_path(home);
    std::filesystem::remove_all(dir);
    if (requested == Clock::time_point{}) {
      std::printf("k = %d, stop %d: the run ended before the request\n", k, i + 1);
      continue;
    }
    const double ms = std::chrono::duration<double, std::milli>(returned - requested).count();
    worst = std::max(worst, ms);
    const double line_ms = std::chrono::duration<double, std::milli>(ui.lined - requested).count();
    std::printf("k = %d, stop %d at %5.1f %%: %7.1f ms, of which %7.1f ms to the stop line; "
                "%7.1f ms of CPU  (%s)\n",
                k, i + 1, 100 * at, ms, line_ms, 1000 * (cpu_after - cpu_requested),
                ui.last_line.c_str());
    std::fflush(stdout);
  }
  std::printf("k = %d: worst %.1f ms over %d stops\n", k, worst, stops);
  withdraw_run_stop();
  return 0;
}
