/*
 * Turns the run history into terminal lines for history, report and the lines that records adds,
 * and into documents through json_report. history_read fills a run list and an error string: a
 * false return means the history could not be read and is shown in a warning box, while a true
 * return with a non-empty error means some rows were skipped and gives a warning line. best_times
 * and report_lines turn the runs into the Markdown block of report. The seconds, load and verdict
 * texts here are shared with the run loops.
 */
#include "cli/history_commands.h"

#include <cstdio>

#include "cli/command_runs.h"
#include "cli/json_report.h"
#include "cli/terminal_texts.h"
#include "results/sizes.h"
#include "run/history_best.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

std::string history_line(const HistoryRun& run) {
  char rounding[32] = "-";
  if (run.rounding_distance >= 0) std::snprintf(rounding, sizeof rounding, "%.2e", run.rounding_distance);
  char line[256];
  std::snprintf(line, sizeof line, "%5lld  %-20s  %7d  %11s  %11s  %9s  %-14s  %s",
                static_cast<long long>(run.id), run.started.c_str(), run.threads,
                with_commas(run.digits).c_str(),
                seconds_text(run.nanoseconds < 0 ? -1 : run.nanoseconds / 1e9).c_str(), rounding,
                verdict_text(run.verdict), load_text(run.load).c_str());
  return line;
}

// Shows a history that could not be read as the command's warning.
void history_failed(TerminalToolkit& ui, const std::string& error) {
  ui.message_box(error, local_text(text::program_title), BoxIcon::warning);
}

}  // namespace

// Rounds to the millisecond: 1.23456 gives "1.235".
std::string seconds_text(double seconds) {
  if (seconds < 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

// Shares are rounded half up to whole percent, so 0.125 gives 13. A steal share above
// steal_share_limit takes precedence over the disturbed flag.
std::string load_text(const Disturbance& load) {
  if (!load.known()) return "-";
  const auto percent = [](double share) { return static_cast<int>(share * 100 + 0.5); };
  if (load.steal_share > steal_share_limit)
    return format_text(local_text(text::load_stolen), percent(load.steal_share));
  return format_text(load.disturbed ? local_text(text::load_busy) : local_text(text::load_quiet),
                     percent(load.others_share));
}

// An empty or unknown verdict string falls to the failed word.
const char* verdict_text(const std::string& verdict) {
  if (verdict == verdict_correct) return local_text(text::verdict_correct_word);
  if (verdict == verdict_wrong_digits) return local_text(text::verdict_wrong_digits_word);
  if (verdict == verdict_precision_lost) return local_text(text::verdict_precision_lost_word);
  return local_text(text::verdict_failed_word);
}

// The version appears twice, once in the title and once in the build line.
std::vector<std::string> report_lines(const MachineFacts& m, const std::vector<BestTime>& best,
                                      bool with_disturbed) {
  std::vector<std::string> lines = {
      format_text(local_text(text::report_title), m.version.c_str()),
      "",
      format_text(local_text(text::report_machine), machine_hardware_text(m).c_str()),
      format_text(local_text(text::report_system), m.distribution.c_str(), m.kernel.c_str()),
      format_text(local_text(text::report_build), m.version.c_str(), m.compiler.c_str(),
                  m.instruction_set.c_str()),
      ""};
  if (best.empty()) {
    lines.push_back(local_text(text::report_none));
  } else {
    lines.push_back(local_text(text::report_table_head));
    // One Markdown row per best time: digits, threads, best and median seconds, runs counted, and
    // the first ten characters of started.
    for (const BestTime& b : best)
      lines.push_back("| " + with_commas(b.digits) + " | " + std::to_string(b.threads) + " | " +
                      seconds_text(b.nanoseconds / 1e9) + " | " +
                      seconds_text(b.median_nanoseconds / 1e9) + " | " + std::to_string(b.runs) +
                      " | " + b.started.substr(0, 10) + " |");
  }
  lines.push_back("");
  lines.push_back(with_disturbed ? local_text(text::report_with_disturbed)
                                 : local_text(text::report_undisturbed));
  return lines;
}

bool cli_history(const CliOptions& options, TerminalToolkit& ui, std::string& document) {
  std::vector<HistoryRun> runs;
  std::string error;
  // On failure, history_json receives the error, so it gives runs as null whatever rows were read.
  if (!history_read(options.size_index, runs, error)) {
    history_failed(ui, error);
    if (options.json) document = history_json(runs, error);
    return false;
  }
  if (!error.empty()) ui.warning_line(error);  // rows skipped
  // A size_index of zero or more means a size was named on the command line.
  if (runs.empty() && options.size_index >= 0) {
    ui.memo_add(format_text(local_text(text::history_none_of_size),
                            with_commas(size_digits(options.size_index)).c_str()));
  } else if (runs.empty()) {
    ui.memo_add(local_text(text::history_none));
  } else {
    ui.memo_add(local_text(text::history_head));
    for (const HistoryRun& run : runs) ui.memo_add(history_line(run));
  }
  // The skipped-rows warning is not passed here, so it reaches stderr only and the runs stay in
  // the document.
  if (options.json) document = history_json(runs, "");
  return true;
}

bool cli_report(const CliOptions& options, TerminalToolkit& ui, std::string& document) {
  std::vector<HistoryRun> runs;
  std::string error;
  // The machine facts are gathered even when the history cannot be read, so the document still
  // describes this machine.
  const MachineFacts facts = gather_machine_facts(-1);
  const bool read = history_read(-1, runs, error);
  if (!read) history_failed(ui, error);
  if (read && !error.empty()) ui.warning_line(error);  // rows skipped
  const std::vector<BestTime> best = best_times(runs, options.all);
  if (read)
    for (const std::string& line : report_lines(facts, best, options.all)) ui.memo_add(line);
  // error reaches the document even when the read succeeded with skipped rows, and report_json
  // then gives best as null.
  if (options.json) document = report_json(facts, best, options.all, error);
  return read;
}

std::string records_history(TerminalToolkit& ui, bool with_disturbed, std::vector<BestTime>& best,
                            MachineFacts& facts) {
  std::string message;
  facts = gather_machine_facts(-1);
  // message is shown both when the read fails and when rows were skipped, but it is returned only
  // for a failed read.
  const bool read = history_best_times(best, message, with_disturbed);
  if (!message.empty()) ui.warning_line(message);
  add_history_lines(ui, best, facts);
  return read ? "" : message;
}
