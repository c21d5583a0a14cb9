// The commands of kelvoru-cli as the terminal runs them. Each returns whether it ended
// normally (exit status 0; otherwise 1). With --json each prints exactly one JSON document to
// stdout, the memo lines and messages having gone to stderr.
#pragma once

#include <string>

#include "cli/options.h"
#include "cli/terminal_toolkit.h"
#include "results/result_check.h"

// compute SIZE, or the series FIRST-LAST (cli/run_loops.h).
bool cli_compute(const CliOptions& options, TerminalToolkit& ui);
bool cli_records(const CliOptions& options, TerminalToolkit& ui);
bool cli_explain(const CliOptions& options, TerminalToolkit& ui);

// Checks options.file (FILE, default "pi.dat") against the known results: "FILE: 1,048,576 digits
// of π, all correct" or "FILE: does not match the known digits of π" on stdout, a file that is no
// pi.dat at all named on stderr. Never changes a file.
bool cli_verify(const CliOptions& options, TerminalToolkit& ui);

// What verify says of a file after "FILE: ", and whether that is the verdict "all correct".
std::string verify_text(const FileCheck& check);

// The one document of --json, on stdout.
void print_json(const std::string& document);

// n with a comma between groups of three digits: 1048576 → "1,048,576".
std::string with_commas(long long n);
