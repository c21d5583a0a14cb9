// The commands of kelvoru-cli that read the run history (runs.db, results/run_history.h):
// history, report and the lines that records adds below its list; and the texts of a run's
// figures that the run loops (cli/run_loops.h) share with them.
#pragma once

#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/terminal_toolkit.h"
#include "results/run_history.h"

// history [SIZE]: a head line and one line per run of runs.db (of size options.size_index
// only, when given), oldest first, newest last, times to the millisecond, with what else the
// processors did; a line saying there is none (of that size) when there is none. A history that cannot be read is a warning (exit 1).
bool cli_history(const CliOptions& options, TerminalToolkit& ui, std::string& document);

// report: a block of Markdown to paste into a post: this machine, its system and the build,
// then a table of every size and thread count with a correct run: the best time and the median
// to the millisecond, the runs counted and the date of the best; disturbed runs only with
// --all, as its last line says. A history that cannot be read is a warning (exit 1).
bool cli_report(const CliOptions& options, TerminalToolkit& ui, std::string& document);

// After the records list: a blank line, the best time of each size and thread count from the
// history (disturbed runs only with with_disturbed) and a line naming this machine, as memo
// lines. A history that cannot be read is one warning line on stderr in place of the best times
// (the list shown is the command's result), and so are rows of it skipped. best and facts
// receive what was shown. Returns the warning of a history that could not be read, empty when
// it was read.
std::string records_history(TerminalToolkit& ui, bool with_disturbed, std::vector<BestTime>& best,
                            MachineFacts& facts);

// The verdict as the terminal shows it (the verdict_* texts, any other as "failed").
const char* verdict_text(const std::string& verdict);

// The lines of report for facts and the times of each size and thread count (best_times,
// counted with_disturbed or not).
std::vector<std::string> report_lines(const MachineFacts& facts, const std::vector<BestTime>& best,
                                      bool with_disturbed);

// What else the processors did during a run (the load_* texts), or "-" when unknown.
std::string load_text(const Disturbance& load);

// seconds with three decimals, or "-" when below zero (not measured).
std::string seconds_text(double seconds);
