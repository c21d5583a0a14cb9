// The documents that --json prints: one JSON object per command (nlohmann-json), with the
// members "program", "version" and "command" first. error is the warning of a command that
// failed, given as the member "error"; empty (and no such member) when it ended normally.
// Every other member is always there, null where the command did not get that far.
#pragma once

#include <string>

#include "results/records.h"
#include "results/result_check.h"
#include "run/run_summary.h"

// compute: the run's figures (summary) and the facts of this process and machine.
std::string compute_json(const RunSummary& summary, const std::string& error);

// records: the fifteen sizes with their best time in seconds, or null for none; the list is
// null when the records could not be read.
std::string records_json(const RecordSlots& slots, const std::string& error);

// verify: the file checked, what its length says and whether its digits are right; wrong,
// when not null, where they go wrong.
std::string verify_json(const std::string& file, const FileCheck& check, const WrongDigits* wrong,
                        const std::string& error);

// A command line that named no command to run or an error before or around one: the command
// named (null for none), the error and, for a usage error (exit status 2), "usage": true.
std::string error_json(const std::string& command, const std::string& error, bool usage);

// --version and --help under --json: the head with a null command; help, when not empty, as
// the member "help".
std::string about_json(const std::string& help);
