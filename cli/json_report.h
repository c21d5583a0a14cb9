// The documents that --json prints: one JSON object per command (nlohmann-json), with the
// members "program", "version" and "command" first. error is the warning of a command that
// failed, given as the member "error"; empty (and no such member) when it ended normally.
// Every other member is always there, null where the command did not get that far.
#pragma once

#include <string>
#include <vector>

#include "results/records.h"
#include "results/result_check.h"
#include "cli/run_loops.h"
#include "results/run_history.h"
#include "run/run_summary.h"

// compute: the run's figures (summary), what else the processors did, and the facts of this
// process and machine ("machine", as history gives it; null when the run ended before its
// start line).
std::string compute_json(const RunSummary& summary, const std::string& error);

// records: the fifteen sizes with their best time in seconds, or null for none; the list is
// null when the records could not be read. Then "history_best", the best time of each size and
// thread count from the history (best_times), and "machine", this machine's facts (null when
// they were not gathered: facts.version empty).
std::string records_json(const RecordSlots& slots, const std::vector<BestTime>& best,
                         const MachineFacts& facts, const std::string& error);

// history: "runs", every row given, oldest first, each with its machine.
std::string history_json(const std::vector<HistoryRun>& runs, const std::string& error);

// report: "machine", this machine's facts, whether disturbed runs were counted, and "best",
// the times of each size and thread count (best_times).
std::string report_json(const MachineFacts& facts, const std::vector<BestTime>& best,
                        bool with_disturbed, const std::string& error);

// stress ("stress") or a series ("series"): "runs", every run in order with its load, and the
// counts of the loop: runs and failures; for stress also the disturbed runs and the least,
// median and greatest seconds of the undisturbed runs that were right (loop_times) and their
// spread in percent; whether the machine gave a wrong result; and this machine.
std::string loop_json(const char* command, const std::vector<LoopRun>& runs,
                      const MachineFacts& facts, bool wrong_result, const std::string& error);

// verify: the file checked, what its length says and whether its digits are right; wrong,
// when not null, where they go wrong.
std::string verify_json(const std::string& file, const FileCheck& check, const WrongDigits* wrong,
                        const std::string& error);

// log: the log read and its lines (null, with the error, when it could not be read).
std::string log_json(const std::string& file, const std::vector<std::string>* lines,
                     const std::string& error);

// A command line that named no command to run or an error before or around one: the command
// named (null for none), the error and, for a usage error (exit status 2), "usage": true.
std::string error_json(const std::string& command, const std::string& error, bool usage);

// --version and --help under --json: the head with a null command; help, when not empty, as
// the member "help".
std::string about_json(const std::string& help);
