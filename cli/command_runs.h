// The commands of kelvoru-cli as the terminal runs them. Each returns whether it ended
// normally (exit status 0; otherwise 1). With --json each gives its one JSON document in
// document, for the caller to print with the exit status, and prepares the document that an
// ending signal prints (cli/json_ending.h); the memo lines and messages go to stderr, and the
// records' table, which the document carries, nowhere.
#pragma once

#include <string>

#include "cli/options.h"
#include "cli/terminal_toolkit.h"
#include "results/result_check.h"

// compute SIZE, or the series FIRST-LAST (cli/run_loops.h).
bool cli_compute(const CliOptions& options, TerminalToolkit& ui, std::string& document);
bool cli_records(const CliOptions& options, TerminalToolkit& ui, std::string& document);
bool cli_explain(const CliOptions& options, TerminalToolkit& ui, std::string& document);

// Checks options.file (FILE, default "pi.dat") against the known results: "FILE: 1,048,576 digits
// of π, all correct" or "FILE: does not match the known digits of π" on stdout, a file that is no
// pi.dat at all named on stderr. A file of up to reference_largest_k's digits that does not match
// is compared with π computed afresh (run/reference_digits.h), and the verdict names the count of
// wrong digits and where the first one is. Never changes a file.
bool cli_verify(const CliOptions& options, TerminalToolkit& ui, std::string& document);

// What verify says of a file after "FILE: ", and whether that is the verdict "all correct";
// wrong, when not null, says where the digits of a wrong_digits file go wrong.
std::string verify_text(const FileCheck& check, const WrongDigits* wrong = nullptr);

