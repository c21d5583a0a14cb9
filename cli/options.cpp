/*
 * Parses the command line table by table. Each argument is "--", a plain argument (the command,
 * then its SIZE or FILE), or an option looked up in cli_options, whose take function fills
 * CliOptions. Whether the command accepts an option is checked only after the loop, because
 * options may come before the command. The exclusive --runs and --minutes are checked next, and
 * SIZE text is turned into list indices last. help_text is built from the same two tables.
 */
#include "cli/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/command_runs.h"
#include "cli/history_commands.h"
#include "cli/log_command.h"
#include "cli/run_loops.h"
#include "cli/sizes_table.h"
#include "cli/terminal_texts.h"
#include "results/sizes.h"
#include "system/thread_default.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

// The commands, in the order the help lists them. An option that only some commands take is
// named in their rows (each name followed by a blank).
const CliCommand cli_commands[] = {
    {"compute", CliArgument::series, text::help_compute, "--json ", cli_compute},
    {"records", CliArgument::none, text::help_records, "--json --all ", cli_records},
    {"explain", CliArgument::none, text::help_explain, "", cli_explain},
    {"verify", CliArgument::optional_file, text::help_verify, "--json ", cli_verify},
    {"log", CliArgument::none, text::help_log, "--json ", cli_log},
    {"history", CliArgument::optional_size, text::help_history, "--json ", cli_history},
    {"report", CliArgument::none, text::help_report, "--json --all ", cli_report},
    {"stress", CliArgument::size, text::help_stress, "--json --runs --minutes ", cli_stress},
    {nullptr, CliArgument::none, nullptr, nullptr, nullptr},
};

namespace {

// A whole decimal number in text, or false.
bool parse_long(const std::string& text, long& value) {
  // Requiring a leading digit rejects the sign, blanks and "+" that strtol would accept, so "-5"
  // fails here.
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  // errno is cleared so that a range error from strtol is seen, and *end must be the terminator,
  // so "12x" fails.
  errno = 0;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && *end == '\0';
}

// A whole-number option value from 1 to most into count; bad: the usage error's format.
bool take_count(const char* value, long most, const char* bad, int& count, std::string& error) {
  long n = 0;
  // The range check comes before the cast to int, so an out-of-range value is never narrowed.
  if (!parse_long(value, n) || n < 1 || n > most) {
    error = format_text(bad, value);
    return false;
  }
  count = static_cast<int>(n);
  return true;
}

// A number of minutes above 0 and at most a year's, written as a plain decimal (digits, then
// at most one point and digits: no sign, exponent, hexadecimal or "inf"), or false.
bool parse_minutes(const std::string& text, double& minutes) {
  // Without a point, fraction is "0" and "5" passes. "5." (empty fraction), ".5" (empty whole) and
  // "1.2.3" (fraction "2.3" holds a point) all fail the digit test.
  const size_t point = text.find('.');
  const std::string whole = text.substr(0, point);
  const std::string fraction = point == std::string::npos ? "0" : text.substr(point + 1);
  const auto digits = [](const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
  };
  if (!digits(whole) || !digits(fraction)) return false;
  char* end = nullptr;
  minutes = std::strtod(text.c_str(), &end);
  // 525,600 is 365 × 24 × 60, the minutes in a year; "0.0" fails because the value must be above
  // 0.
  return *end == '\0' && minutes > 0 && minutes <= 525'600;
}

bool take_dir(const char* value, CliOptions& options, std::string&) {
  options.dir = value;
  return true;
}

bool take_threads(const char* value, CliOptions& options, std::string& error) {
  // The thread count must be a whole number from 1 to max_threads, and the text::bad_threads
  // message carries the given value.
  return take_count(value, max_threads, local_text(text::bad_threads), options.threads, error);
}

bool take_json(const char*, CliOptions& options, std::string&) {
  options.json = true;
  return true;
}

bool take_all(const char*, CliOptions& options, std::string&) {
  options.all = true;
  return true;
}

bool take_runs(const char* value, CliOptions& options, std::string& error) {
  // A stress run count from 1 to 1,000,000.
  return take_count(value, 1'000'000, local_text(text::bad_runs), options.runs, error);
}

bool take_minutes(const char* value, CliOptions& options, std::string& error) {
  // strtod may have written options.minutes before the range check failed, but a false return ends
  // parsing with a usage error.
  if (parse_minutes(value, options.minutes)) return true;
  error = format_text(local_text(text::bad_minutes), value);
  return false;
}

bool take_help(const char*, CliOptions& options, std::string&) {
  options.help = true;
  return true;
}

bool take_version(const char*, CliOptions& options, std::string&) {
  options.version = true;
  return true;
}

}  // namespace

// The options, in the order the help lists them.
const CliOption cli_options[] = {
    {"--dir", nullptr, "DIR", text::help_dir, true, take_dir, nullptr},
    {"--threads", nullptr, "N", text::help_threads, true, take_threads, nullptr},
    {"--json", nullptr, nullptr, text::help_json, false, take_json, text::no_json},
    {"--all", nullptr, nullptr, text::help_all, false, take_all, nullptr},
    {"--runs", nullptr, "N", text::help_runs, false, take_runs, text::stress_options_only},
    {"--minutes", nullptr, "M", text::help_minutes, false, take_minutes, text::stress_options_only},
    {"--help", "-h", nullptr, text::help_help, true, take_help, nullptr},
    {"--version", nullptr, nullptr, text::help_version, true, take_version, nullptr},
    {"--", nullptr, nullptr, text::help_end_of_options, true, nullptr, nullptr},
    {nullptr, nullptr, nullptr, nullptr, false, nullptr, nullptr},
};

namespace {

// The commands' names, separated by ", ".
std::string command_names() {
  std::string names;
  for (const CliCommand* c = cli_commands; c->name != nullptr; ++c)
    names += (names.empty() ? "" : ", ") + std::string(c->name);
  return names;
}

// The row of the option arg names ("--name", "--name=value" or its short form), or nullptr.
const CliOption* find_option(const std::string& arg) {
  // Only the part before '=' is matched for options that take a value. Flags are compared with the
  // whole argument, so "--json=1" is not found and becomes an unknown option.
  const std::string name = arg.substr(0, arg.find('='));
  for (const CliOption* o = cli_options; o->name != nullptr; ++o) {
    // Skips the "--" row, whose null take marks it as handled by parse_options itself.
    if (o->take == nullptr) continue;
    if (o->value != nullptr ? name == o->name : arg == o->name) return o;
    // A short name matches only the whole argument: "-h" works, but "-h=x" does not.
    if (o->short_name != nullptr && arg == o->short_name) return o;
  }
  return nullptr;
}

// Takes the option of arg, with its value ("--name=value" or the next argument) if it has one.
bool take_option(const CliOption& option, const std::string& arg, int argc,
                 const char* const* argv, int& i, CliOptions& options, std::string& error) {
  // A flag's take receives nullptr and never reads a value.
  if (option.value == nullptr) return option.take(nullptr, options, error);
  std::string value;
  const size_t eq = arg.find('=');
  if (eq != std::string::npos) {
    value = arg.substr(eq + 1);
  } else if (i + 1 < argc) {
    // Advancing i consumes the next argument, so even "--dir -x" takes "-x" as the value rather
    // than parsing it as an option.
    value = argv[++i];
  } else {
    error = format_text(local_text(text::option_needs_value), option.name);
    return false;
  }
  // "--dir=" or an empty next argument is refused here, so a take function never sees an empty
  // value.
  if (value.empty()) {
    error = format_text(local_text(text::option_needs_nonempty), option.name);
    return false;
  }
  return option.take(value.c_str(), options, error);
}

// The help's line of a command or an option: its name column 20 wide, then its help, each
// further line of the help indented to the same column.
std::string help_line(std::string head, const char* help) {
  // resize pads the head to 20 columns, or cuts it if it is longer. For example, "  --version" (11
  // characters) gets 9 blanks.
  head.resize(20, ' ');
  std::string line = head;
  for (const char* c = local_text(help); *c != '\0'; ++c)
    line += *c == '\n' ? std::string("\n").append(20, ' ') : std::string(1, *c);
  return line + "\n";
}

// The SIZE (or FIRST-LAST) of the command into options; false with the usage error.
bool take_size(const std::string& size_text, bool have_size, CliOptions& options,
               std::string& error) {
  // Only called once a command is known, so find_command does not return nullptr here.
  const CliArgument argument = find_command(options.command)->argument;
  // An omitted optional SIZE leaves size_index at -1, meaning every size.
  if (argument == CliArgument::optional_size && !have_size) return true;
  if (!have_size) {
    error = format_text(local_text(text::command_needs_size), options.command.c_str());
    return false;
  }
  const bool parsed = argument == CliArgument::series
                          ? parse_size_range(size_text, options.size_index, options.size_last)
                          : parse_size(size_text, options.size_index);
  if (!parsed) {
    // A dash after the first character marks an attempted series, so "5-3" reports bad_series.
    // "-3", which is only possible after "--", has no dash from position 1 and reports bad_size.
    const bool series = argument == CliArgument::series && size_text.find('-', 1) != std::string::npos;
    error = format_text(series ? local_text(text::bad_series) : local_text(text::bad_size),
                        size_text.c_str());
    return false;
  }
  return true;
}

// An argument that is not an option: the command, then the SIZE of compute, history or stress
// or the FILE of verify.
bool take_argument(const std::string& arg, CliOptions& options, std::string& size_text,
                   bool& have_size, std::string& error) {
  // "help" is treated as --help only before a command is set; after one it is a SIZE or an
  // unexpected argument.
  if (options.command.empty() && arg == "help") {
    options.help = true;  // as with --help: the word a newcomer tries first
  } else if (options.command.empty()) {
    if (find_command(arg) == nullptr) {
      error = format_text(local_text(text::unknown_command), arg.c_str(), command_names().c_str());
      return false;
    }
    options.command = arg;
  } else if (find_command(options.command)->argument != CliArgument::none && !have_size) {
    size_text = arg;
    have_size = true;
  } else {
    error = format_text(local_text(text::unexpected_argument), arg.c_str(),
                        options.command.c_str());
    return false;
  }
  return true;
}

}  // namespace

const CliCommand* find_command(const std::string& name) {
  // Linear search through the table up to its null-name row.
  for (const CliCommand* c = cli_commands; c->name != nullptr; ++c)
    if (name == c->name) return c;
  return nullptr;
}

bool parse_size(const std::string& text, int& index) {
  long v = 0;
  if (!parse_long(text, v)) return false;
  // Values below size_count are list indices, so "3" is index 3. Anything else is taken as a digit
  // count, which size_of_digits maps to an index or to a negative value that fails.
  if (v >= 0 && v < size_count) {
    index = static_cast<int>(v);
    return true;
  }
  index = size_of_digits(v);
  return index >= 0;
}

bool parse_size_range(const std::string& text, int& first, int& last) {
  // The first dash splits the range. Because parse_long rejects a leading '-', "2--5" fails on its
  // second half.
  const size_t dash = text.find('-');
  if (dash == std::string::npos) {
    if (!parse_size(text, first)) return false;
    last = first;
    return true;
  }
  // Both halves must parse and FIRST must not exceed LAST; on failure first may already hold a
  // value.
  return parse_size(text.substr(0, dash), first) && parse_size(text.substr(dash + 1), last) &&
         first <= last;
}

bool parse_options(int argc, const char* const* argv, CliOptions& options, std::string& error) {
  std::string size_text;
  bool have_size = false;
  std::vector<const CliOption*> given;  // the options given, in order
  // Once set, this stays set, so a second "--" is taken as a plain argument.
  bool options_ended = false;  // after "--" every argument is the command or SIZE
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--" && !options_ended) {
      options_ended = true;
    } else if (options_ended || arg.size() < 2 || arg[0] != '-') {
      if (!take_argument(arg, options, size_text, have_size, error)) return false;
    } else if (const CliOption* option = find_option(arg); option != nullptr) {
      if (!take_option(*option, arg, argc, argv, i, options, error)) return false;
      given.push_back(option);
    } else {
      error = format_text(local_text(text::unknown_option), arg.c_str());
      return false;
    }
  }
  // --help and --version skip every later check, so "compute --help" succeeds without a SIZE.
  if (options.help || options.version) return true;
  const CliCommand* command = options.command.empty() ? nullptr : find_command(options.command);
  // With no command, no option is refused, and the run goes on to print the help as a usage error.
  for (const CliOption* option : given) {
    if (command == nullptr || command_takes(*command, *option)) continue;
    // An option's own refused text, if set, is used in place of the common message naming the
    // command and the option.
    error = option->refused != nullptr
                ? format_text(local_text(option->refused), command->name)
                : format_text(local_text(text::option_not_taken), command->name, option->name);
    return false;
  }
  // Both default to 0, so this triggers only when both were given.
  if (options.runs > 0 && options.minutes > 0) {
    error = local_text(text::runs_or_minutes);
    return false;
  }
  // A command that takes no argument never has a SIZE, because take_argument refuses the extra
  // argument.
  if (command == nullptr || command->argument == CliArgument::none) return true;
  if (command->argument != CliArgument::optional_file)
    return take_size(size_text, have_size, options, error);
  // Without FILE, verify keeps the default from CliOptions.
  if (have_size) options.file = size_text;
  return true;
}

const char* argument_name(CliArgument argument) {
  // size and series both show "SIZE"; none shows "".
  switch (argument) {
    case CliArgument::size:
    case CliArgument::series:
      return "SIZE";
    case CliArgument::optional_size:
      return "[SIZE]";
    case CliArgument::optional_file:
      return "[FILE]";
    case CliArgument::none:
      break;
  }
  return "";
}

bool command_takes(const CliCommand& command, const CliOption& option) {
  // Matching the name plus its trailing blank prevents prefix matches: a name "--run" would not
  // match "--runs ".
  return option.every_command ||
         std::strstr(command.options, (std::string(option.name) + " ").c_str()) != nullptr;
}

// Builds the help in this order: head, commands, sizes table, options, then files, output and exit
// status texts.
std::string help_text() {
  std::string text = local_text(text::help_head);
  for (const CliCommand* c = cli_commands; c->name != nullptr; ++c) {
    std::string head = std::string("  ").append(c->name);
    // A command without an argument gets no trailing blank after its name.
    if (*argument_name(c->argument)) head.append(" ").append(argument_name(c->argument));
    text += help_line(head, c->help);
  }
  text.append("\n").append(sizes_table());
  text.append("\n").append(local_text(text::help_options)).append("\n");
  for (const CliOption* o = cli_options; o->name != nullptr; ++o) {
    std::string head("  ");
    // The short form comes first, as in "-h, --help".
    if (o->short_name != nullptr) head.append(o->short_name).append(", ");
    head.append(o->name);
    if (o->value != nullptr) head.append(" ").append(o->value);
    text += help_line(head, o->help);
  }
  text.append("\n").append(local_text(text::help_files));
  // help_output receives the program title as its format argument.
  text.append("\n").append(format_text(local_text(text::help_output), local_text(text::program_title)));
  return text.append("\n").append(local_text(text::help_exit_status));
}
