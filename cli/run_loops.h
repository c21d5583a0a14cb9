// The commands of kelvoru-cli that make several compute runs in a row, each a normal run (files,
// log line, record when better, history row): the stability loop `stress` and the series
// `compute FIRST-LAST`.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/terminal_toolkit.h"
#include "run/run_summary.h"

// The figures of one run of a loop, in the order run.
struct LoopRun {
  int32_t k, digits, threads;
  double seconds;            // -1 when the run ended before its clock stopped
  double rounding_distance;  // -1 when it ended before the check
  std::string verdict;       // the check's verdict, or empty for a run that failed otherwise
  Disturbance load;          // what else the processors did
};

// The run's figures out of its summary.
LoopRun loop_run(const RunSummary& summary);

// What a loop's runs add up to. The times are those of the correct undisturbed runs, -1 when
// there is none.
struct LoopTimes {
  int32_t runs, failures, disturbed;
  double least, median, greatest;  // the median of an even count is the mean of the middle two
  double spread_percent;           // (greatest − least) / median, in percent
};
LoopTimes loop_times(const std::vector<LoopRun>& runs);

// stress SIZE [--runs N | --minutes M]: runs of options.size_index until N runs (10 when
// neither is given) or until M minutes have passed, or until a run fails. Each run's memo and
// closing box are not shown; its warnings are. A head line (size, runs or minutes, threads),
// one line per run (number, time, rounding distance, verdict, machine), then the summary
// (loop_times), the disturbed runs counted apart. A run whose check fails (wrong digits, or
// the rounding distance reached one half) stops the loop with the message that the machine
// computed a wrong result. True when every run was right.
bool cli_stress(const CliOptions& options, TerminalToolkit& ui, std::string& document);

// compute FIRST-LAST: a normal run of every size from options.size_index to options.size_last
// in order, each with its place in the status line and its last status line kept, then a table
// of their times, threads, verdicts and machine; stops at the first run that fails. True when
// all finished.
bool cli_series(const CliOptions& options, TerminalToolkit& ui, std::string& document);
