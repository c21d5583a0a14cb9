// The command line of kelvoru-cli, parsed into a plain options record, and the two tables it
// comes from: the commands (what argument each takes, which options go with it) and the
// options. The parser's checks, the help, the manual pages (help2man reads the help) and the
// bash completion (packaging/completion_words.cpp) all take theirs from these tables, so a new
// option is one row of cli_options plus its field below.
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

// What a command takes after its name.
enum class CliArgument {
  none,
  size,           // SIZE
  series,         // SIZE or FIRST-LAST
  optional_size,  // [SIZE]
  optional_file,  // [FILE]
};

struct CliCommand {
  const char* name;
  CliArgument argument;
  const char* help;     // one line, a text of cli/terminal_texts.h
  const char* options;  // the options it takes besides those every command takes, each
                        // followed by a blank ("--json --runs ")
  // Runs the command; true when it ended normally (exit status 0). With --json, document
  // receives the command's JSON document.
  bool (*run)(const CliOptions& options, TerminalToolkit& ui, std::string& document);
};

struct CliOption {
  const char* name;        // "--dir"
  const char* short_name;  // "-h", or nullptr
  const char* value;       // the value's name in the help ("DIR"), nullptr for a flag
  const char* help;        // its help, a text of cli/terminal_texts.h (a second line, if any,
                           // after a newline)
  bool every_command;      // taken by every command; else by those whose row names it
  // Puts the option into options (value: its text, never empty; nullptr for a flag); false
  // with the usage error in error. nullptr for "--", which the parser itself handles.
  bool (*take)(const char* value, CliOptions& options, std::string& error);
  // The usage error when a command that does not take the option is given it, a text of
  // cli/terminal_texts.h whose %s is the command; nullptr for the common one.
  const char* refused;
};

// The commands, in the order the help lists them; ends with a null name.
extern const CliCommand cli_commands[];

// The options, in the order the help lists them; ends with a null name.
extern const CliOption cli_options[];

// The argument of a command as the help shows it: "SIZE", "[SIZE]", "[FILE]" or "".
const char* argument_name(CliArgument argument);

// True when command takes option (by its row, or because every command does).
bool command_takes(const CliCommand& command, const CliOption& option);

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
