// kelvoru-cli log: the lines of "pi.log" in the working directory, one per finished run in the
// order they were added (the newest last), turned from the file's CP932 into UTF-8, the
// encoding every text of the program is shown in. The file is only read.
#pragma once

#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/terminal_toolkit.h"

// The lines of a log's bytes, in UTF-8, without their line ends (LF or CR LF); a last line
// without its newline counts too.
std::vector<std::string> log_lines(const std::string& cp932);

// Prints the lines on stdout, or with --json sets document (log_json: the file and its lines,
// null with the error when the file cannot be read). A log that cannot be read is named on
// stderr with the reason, and the command ends with status 1.
bool cli_log(const CliOptions& options, TerminalToolkit& ui, std::string& document);
