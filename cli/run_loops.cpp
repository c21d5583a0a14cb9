/*
 * Runs the loop commands, stress and a series of sizes, as repeated compute runs. Each run's
 * summary is reduced to a LoopRun, and the loop ends with a stress summary or a series table, plus
 * an optional JSON document. Before each run, begin on a LoopEnding prepares what an ending signal
 * would print for the finished runs. A results_ready callback replaces that with a version in
 * which the current run counts as saved. Both loops keep the machine facts of the latest run that
 * reported them and use them for the JSON document.
 */
#include "cli/run_loops.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "cli/command_runs.h"
#include "cli/history_commands.h"
#include "cli/json_ending.h"
#include "cli/json_report.h"
#include "cli/prepared_ending.h"
#include "cli/terminal_texts.h"
#include "results/run_history.h"
#include "results/sizes.h"
#include "run/commands.h"
#include "system/clock.h"
#include "system/end_signals.h"
#include "system/work_pool.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

// The toolkit of a stress run: its memo and its closing box are left out (the loop shows one
// line a run instead); warnings and progress go to the terminal.
class LoopToolkit : public Toolkit {
 public:
  explicit LoopToolkit(TerminalToolkit& ui) : ui_(ui) {}
  void memo_clear() override {}
  void memo_add(const std::string&) override {}
  void message_box(const std::string& text, const std::string& caption, BoxIcon icon) override {
    // Only warning boxes reach the terminal; a run's other boxes, its closing box among them, are
    // dropped.
    if (icon == BoxIcon::warning) ui_.message_box(text, caption, icon);
  }
  void warning_line(const std::string& text) override { ui_.warning_line(text); }
  void progress(const ProgressReport& report) override { ui_.progress(report); }
  void results_ready(const RunSummary& summary) override { ui_.results_ready(summary); }

 private:
  TerminalToolkit& ui_;
};

// A run that failed for another reason, with verdict "failed" or an empty verdict, does not count
// as a wrong result.
bool wrong_result(const std::string& verdict) {
  return verdict == verdict_wrong_digits || verdict == verdict_precision_lost;
}

// The lines that close a loop of runs: stress's summary, or a series' table.
std::vector<std::string> closing_lines(const char* command, const std::vector<LoopRun>& runs) {
  // command is a C string, so it is compared by content through string_view, not by pointer.
  if (std::string_view(command) == "stress") {
    const LoopTimes t = loop_times(runs);
    // A negative least means no run was both correct and undisturbed, so the shorter summary
    // without times is used.
    return {t.least < 0 ? format_text(local_text(text::stress_summary_none), t.runs, t.failures,
                                      t.disturbed)
                        : format_text(local_text(text::stress_summary), t.runs, t.failures,
                                      t.disturbed, t.least, t.median, t.greatest,
                                      t.spread_percent)};
  }
  std::vector<std::string> lines = {"", local_text(text::series_head)};
  for (const LoopRun& run : runs) {
    char line[160];
    // The fields are padded to the widths of series_head's columns; a longer line is cut at 159
    // bytes by snprintf.
    std::snprintf(line, sizeof line, "%11s  %11s  %7d  %-14s  %s", with_commas(run.digits).c_str(),
                  seconds_text(run.seconds).c_str(), run.threads, verdict_text(run.verdict),
                  load_text(run.load).c_str());
    lines.push_back(line);
  }
  return lines;
}

// What an ending signal says during run number n (from 1) of a loop, of size k, whose earlier
// runs are finished: the run named as interrupted with nothing of it saved, then the closing
// lines of the finished runs (with --json: the loop's document, the same in its error); and
// once its results are in place (results_ready), the same with the run counted and saved.
class LoopEnding {
 public:
  LoopEnding(const char* command, bool json, TerminalToolkit& ui)
      : command_(command), json_(json), ui_(ui) {
    // The lambda captures this, so the destructor unregisters it and copying is deleted; otherwise
    // the callback could run on a dead object.
    ui.on_results_ready([this](const RunSummary& saved) {
      LoopRun run = loop_run(saved);
      run.k = k_;
      run.digits = size_digits(k_);
      run.verdict = verdict_correct;  // the results are put in place only once checked
      // finished_ points at the caller's vector of earlier runs; it is copied so the saved run is
      // added without touching the caller's list.
      std::vector<LoopRun> with_run = *finished_;
      with_run.push_back(run);
      prepare(with_run, saved.machine, true);
    });
  }
  ~LoopEnding() { ui_.on_results_ready(nullptr); }
  LoopEnding(const LoopEnding&) = delete;
  LoopEnding& operator=(const LoopEnding&) = delete;

  // Run n of size k begins after the runs of finished (made on facts).
  void begin(int n, int32_t k, const std::vector<LoopRun>& finished, const MachineFacts& facts) {
    n_ = n;
    k_ = k;
    // Only a pointer is kept: runs is declared before ending in both loops, so the vector outlives
    // this object.
    finished_ = &finished;
    facts_ = facts;
    forget_results_saved();
    prepare(finished, facts, false);
  }

 private:
  const char* command_;
  bool json_;
  TerminalToolkit& ui_;
  int n_ = 0;
  int32_t k_ = 0;
  const std::vector<LoopRun>* finished_ = nullptr;
  MachineFacts facts_{};
  std::string unsaved_text_, unsaved_document_;

  void prepare(const std::vector<LoopRun>& runs, const MachineFacts& facts, bool saved) {
    // An empty version marks a summary without machine facts, such as a run refused early; the
    // facts passed to begin are used instead.
    const MachineFacts& machine = facts.version.empty() ? facts_ : facts;
    const char* said = saved ? local_text(text::interrupted_run_saved)
                             : local_text(text::interrupted_run_unsaved);
    const std::string line = format_text(said, n_, with_commas(size_digits(k_)).c_str());
    std::string text = "kelvoru-cli: " + line + "\n";
    for (const std::string& l : closing_lines(command_, runs)) text += l + "\n";
    const std::string document =
        json_ ? loop_json(command_, runs, machine, false, line) : std::string();
    // Only the unsaved pair is stored; a later saved call hands both the stored unsaved texts and
    // the new saved ones to the preparers.
    if (!saved) {
      unsaved_text_ = text;
      unsaved_document_ = document;
    }
    interrupted_text_prepare(unsaved_text_, text);
    if (json_) json_ending_prepare(unsaved_document_, document);
  }
};

}  // namespace

LoopRun loop_run(const RunSummary& s) {
  // Negative nanoseconds carry through as -1 seconds; for example, 2.5e9 ns gives 2.5 s.
  return {s.k, s.digits, s.threads, s.nanoseconds < 0 ? -1.0 : s.nanoseconds / 1e9,
          s.rounding_distance, s.verdict, s.load};
}

LoopTimes loop_times(const std::vector<LoopRun>& runs) {
  std::vector<double> times;
  // Order: runs, failures, disturbed, then least, median, greatest and spread, all -1 until a
  // timed run exists.
  LoopTimes t{static_cast<int32_t>(runs.size()), 0, 0, -1, -1, -1, -1};
  for (const LoopRun& run : runs) {
    // A failed run is counted only as a failure, even when it was also disturbed.
    if (run.verdict != verdict_correct) {
      ++t.failures;
    } else if (run.load.disturbed) {
      ++t.disturbed;
    } else {
      times.push_back(run.seconds);
    }
  }
  if (times.empty()) return t;
  std::sort(times.begin(), times.end());
  const size_t half = times.size() / 2;
  t.least = times.front();
  t.greatest = times.back();
  // Example: times 3, 1, 2, 4 sort to 1, 2, 3, 4; half is 2, so the median is (2+3)/2 = 2.5 and
  // the spread is (4−1)/2.5·100 = 120 %.
  t.median = times.size() % 2 == 1 ? times[half] : (times[half - 1] + times[half]) / 2;
  // A median of zero would divide by zero, so the spread is then 0.
  t.spread_percent = t.median > 0 ? (t.greatest - t.least) / t.median * 100 : 0;
  return t;
}

bool cli_stress(const CliOptions& options, TerminalToolkit& ui, std::string& document) {
  LoopToolkit loop_ui(ui);
  // Minutes win over runs: runs_asked 0 selects the timed loop, and 10 runs is the default when
  // neither is given.
  const int runs_asked = options.minutes > 0 ? 0 : options.runs > 0 ? options.runs : 10;
  const int64_t t0 = clock_monotonic_ns();
  const auto more = [&](int n) {  // the first run always runs, however short the time
    if (runs_asked > 0) return n <= runs_asked;
    if (n == 1) return true;
    // Minutes become nanoseconds, so 0.5 minutes allows 3e10 ns after t0.
    return static_cast<double>(clock_monotonic_ns() - t0) < options.minutes * 60e9;
  };
  std::vector<LoopRun> runs;
  MachineFacts facts{};
  LoopEnding ending("stress", options.json, ui);
  bool all_right = true;
  const std::string digits = with_commas(size_digits(options.size_index));
  ui.memo_add(runs_asked > 0 ? format_text(local_text(text::stress_head_runs), digits.c_str(),
                                           runs_asked, work_pool_threads())
                             : format_text(local_text(text::stress_head_minutes), digits.c_str(),
                                           options.minutes, work_pool_threads()));
  // all_right is tested before more, so the loop ends right after the first run that did not
  // finish.
  for (int n = 1; all_right && more(n); ++n) {
    ui.status_line().restart(size_digits(options.size_index));
    ending.begin(n, options.size_index, runs, facts);
    RunSummary summary;
    all_right = compute_command(loop_ui, options.size_index, &summary) == RunEnd::finished;
    // Every run is recorded, a failing one too, so it appears in the summary and the document.
    runs.push_back(loop_run(summary));
    if (!summary.machine.version.empty()) facts = summary.machine;
    const LoopRun& run = runs.back();
    // An empty verdict means the run ended before its check, so no per-run line is printed for it.
    if (!run.verdict.empty())
      ui.memo_add(format_text(local_text(text::stress_run), n, seconds_text(run.seconds).c_str(),
                              run.rounding_distance, verdict_text(run.verdict),
                              load_text(run.load).c_str()));
  }
  const LoopTimes t = loop_times(runs);
  for (const std::string& line : closing_lines("stress", runs)) ui.memo_add(line);
  // The loop stops at a failing run, so only the last run can hold a wrong verdict.
  const bool wrong = !runs.empty() && wrong_result(runs.back().verdict);
  if (wrong) {
    std::fprintf(stderr, "kelvoru-cli: %s\n",
                 format_text(local_text(text::stress_wrong), t.runs).c_str());
  }
  if (options.json)
    document = loop_json("stress", runs, facts, wrong, ui.warning());
  return all_right;
}

bool cli_series(const CliOptions& options, TerminalToolkit& ui, std::string& document) {
  std::vector<LoopRun> runs;
  MachineFacts facts{};
  LoopEnding ending("series", options.json, ui);
  bool all_finished = true;
  // The count gives the status line its "size i of n" field; a count of 1 shows no such field.
  const int count = options.size_last - options.size_index + 1;
  for (int32_t k = options.size_index; all_finished && k <= options.size_last; ++k) {
    ui.status_line().restart(size_digits(k), {k - options.size_index + 1, count});
    // The run's number in the loop is one more than the runs recorded so far.
    ending.begin(static_cast<int>(runs.size()) + 1, k, runs, facts);
    RunSummary summary;
    all_finished = compute_command(ui, k, &summary) == RunEnd::finished;
    if (all_finished) ui.show_run_time(summary.seconds, summary.passes);
    runs.push_back(loop_run(summary));
    runs.back().k = k;  // also for a run refused before it took its size
    runs.back().digits = size_digits(k);
    if (!summary.machine.version.empty()) facts = summary.machine;
  }
  for (const std::string& line : closing_lines("series", runs)) ui.memo_add(line);
  if (options.json)
    document = loop_json("series", runs, facts, wrong_result(runs.back().verdict), ui.warning());
  return all_finished;
}
