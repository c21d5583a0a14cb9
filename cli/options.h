// The command line of kelvoru-cli, parsed into a plain options record, and the table of its
// commands with their help lines.
#pragma once

#include <string>

class TerminalToolkit;

struct CliOptions {
  std::string command;   // a name of cli_commands; empty when none was given
  int size_index = -1;   // compute, stress: the list index 0 … 14 of SIZE (of FIRST in a
                         // series); history: of SIZE, -1 for every size
  int size_last = -1;    // compute: the list index of LAST in a series FIRST-LAST, else size_index
  int runs = 0;          // stress --runs: 1 … 1,000,000; 0 when not given
  double minutes = 0;    // stress --minutes: above 0; 0 when not given
  std::string file = "pi.dat";  // verify: FILE
  bool json = false;     // --json: stdout carries one JSON document
  bool all = false;      // --all: records and report count disturbed runs too
  std::string dir;       // --dir: working directory; empty for the current one
  int threads = 0;       // --threads: 1 … 64; 0 for every usable processor
  bool help = false;     // -h, --help
  bool version = false;  // --version
};

struct CliCommand {
  const char* name;
  const char* arguments;  // shown after the name in the help ("SIZE", "[FILE]" or "")
  const char* help;       // one line, a text of text/texts.h
  bool json;              // takes --json
  // Runs the command; true when it ended normally (exit status 0). With --json, document
  // receives the command's JSON document.
  bool (*run)(const CliOptions& options, TerminalToolkit& ui, std::string& document);
};

// The commands, in the order the help lists them; ends with a null name.
extern const CliCommand cli_commands[];

// The command of that name, or nullptr.
const CliCommand* find_command(const std::string& name);

// SIZE: a list index 0 … 14, or a digit count 16,384 … 268,435,456 that is a power of two.
// False when text is neither.
bool parse_size(const std::string& text, int& index);

// SIZE, or a series FIRST-LAST of two SIZEs with FIRST no larger than LAST: the list indices of
// both ends (the same for one SIZE). False when text is neither.
bool parse_size_range(const std::string& text, int& first, int& last);

// Parses argv[1 …]; options may stand before or after the command. Returns false with a
// message in the chosen language (without the program name) in error on a usage error.
bool parse_options(int argc, const char* const* argv, CliOptions& options, std::string& error);

// The --help text.
std::string help_text();
