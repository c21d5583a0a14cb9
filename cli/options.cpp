#include "cli/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cli/command_runs.h"
#include "cli/history_commands.h"
#include "cli/log_command.h"
#include "cli/run_loops.h"
#include "cli/sizes_table.h"
#include "cli/terminal_texts.h"
#include "results/sizes.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

const CliCommand cli_commands[] = {
    {"compute", "SIZE", text::help_compute, true, cli_compute},
    {"records", "", text::help_records, true, cli_records},
    {"explain", "", text::help_explain, false, cli_explain},
    {"verify", "[FILE]", text::help_verify, true, cli_verify},
    {"log", "", text::help_log, true, cli_log},
    {"history", "[SIZE]", text::help_history, true, cli_history},
    {"report", "", text::help_report, true, cli_report},
    {"stress", "SIZE", text::help_stress, true, cli_stress},
    {nullptr, nullptr, nullptr, false, nullptr},
};

namespace {

// A whole decimal number in text, or false.
bool parse_long(const std::string& text, long& value) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  errno = 0;
  char* end = nullptr;
  value = std::strtol(text.c_str(), &end, 10);
  return errno == 0 && *end == '\0';
}

// The value of an option: "--name=value" or the next argument.
bool option_value(const std::string& arg, const char* name, int argc, const char* const* argv,
                  int& i, std::string& value, std::string& error) {
  const size_t eq = arg.find('=');
  if (eq != std::string::npos) {
    value = arg.substr(eq + 1);
  } else if (i + 1 < argc) {
    value = argv[++i];
  } else {
    error = format_text(local_text(text::option_needs_value), name);
    return false;
  }
  if (value.empty()) {
    error = format_text(local_text(text::option_needs_nonempty), name);
    return false;
  }
  return true;
}

// A whole-number option from 1 to most, "--name=N" or "--name N"; bad: the usage error's format.
bool count_option(const std::string& arg, const char* name, long most, const char* bad, int argc,
                  const char* const* argv, int& i, int& count, std::string& error) {
  std::string value;
  if (!option_value(arg, name, argc, argv, i, value, error)) return false;
  long n = 0;
  if (!parse_long(value, n) || n < 1 || n > most) {
    error = format_text(bad, value.c_str());
    return false;
  }
  count = static_cast<int>(n);
  return true;
}

// The commands' names, separated by ", ".
std::string command_names() {
  std::string names;
  for (const CliCommand* c = cli_commands; c->name != nullptr; ++c)
    names += (names.empty() ? "" : ", ") + std::string(c->name);
  return names;
}

// The commands that take one argument after their name: SIZE, FIRST-LAST or FILE.
bool takes_argument(const std::string& command) {
  return command == "compute" || command == "verify" || command == "history" ||
         command == "stress";
}

// A number of minutes above 0 and at most a year's, or false.
bool parse_minutes(const std::string& text, double& minutes) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  char* end = nullptr;
  minutes = std::strtod(text.c_str(), &end);
  return *end == '\0' && minutes > 0 && minutes <= 525'600;
}

// The SIZE (or FIRST-LAST) of the command into options; false with the usage error.
bool take_size(const std::string& size_text, bool have_size, CliOptions& options,
               std::string& error) {
  const std::string& command = options.command;
  if (command == "history" && !have_size) return true;
  if (!have_size) {
    error = format_text(local_text(text::command_needs_size), command.c_str());
    return false;
  }
  const bool parsed = command == "compute"
                          ? parse_size_range(size_text, options.size_index, options.size_last)
                          : parse_size(size_text, options.size_index);
  if (!parsed) {
    const bool series = command == "compute" && size_text.find('-', 1) != std::string::npos;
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
  if (options.command.empty() && arg == "help") {
    options.help = true;  // as with --help: the word a newcomer tries first
  } else if (options.command.empty()) {
    if (find_command(arg) == nullptr) {
      error = format_text(local_text(text::unknown_command), arg.c_str(), command_names().c_str());
      return false;
    }
    options.command = arg;
  } else if (takes_argument(options.command) && !have_size) {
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
  for (const CliCommand* c = cli_commands; c->name != nullptr; ++c)
    if (name == c->name) return c;
  return nullptr;
}

bool parse_size(const std::string& text, int& index) {
  long v = 0;
  if (!parse_long(text, v)) return false;
  if (v >= 0 && v < size_count) {
    index = static_cast<int>(v);
    return true;
  }
  index = size_of_digits(v);
  return index >= 0;
}

bool parse_size_range(const std::string& text, int& first, int& last) {
  const size_t dash = text.find('-');
  if (dash == std::string::npos) {
    if (!parse_size(text, first)) return false;
    last = first;
    return true;
  }
  return parse_size(text.substr(0, dash), first) && parse_size(text.substr(dash + 1), last) &&
         first <= last;
}

bool parse_options(int argc, const char* const* argv, CliOptions& options, std::string& error) {
  std::string size_text;
  bool have_size = false;
  bool options_ended = false;  // after "--" every argument is the command or SIZE
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const std::string name = arg.substr(0, arg.find('='));
    if (arg == "--" && !options_ended) {
      options_ended = true;
    } else if (options_ended || arg.size() < 2 || arg[0] != '-') {
      if (!take_argument(arg, options, size_text, have_size, error)) return false;
    } else if (arg == "-h" || arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--all") {
      options.all = true;
    } else if (name == "--dir") {
      if (!option_value(arg, "--dir", argc, argv, i, options.dir, error)) return false;
    } else if (name == "--threads") {
      if (!count_option(arg, "--threads", 64, local_text(text::bad_threads), argc, argv, i,
                        options.threads, error))
        return false;
    } else if (name == "--runs") {
      if (!count_option(arg, "--runs", 1'000'000, local_text(text::bad_runs), argc, argv, i,
                        options.runs, error))
        return false;
    } else if (name == "--minutes") {
      std::string value;
      if (!option_value(arg, "--minutes", argc, argv, i, value, error)) return false;
      if (!parse_minutes(value, options.minutes)) {
        error = format_text(local_text(text::bad_minutes), value.c_str());
        return false;
      }
    } else {
      error = format_text(local_text(text::unknown_option), arg.c_str());
      return false;
    }
  }
  if (options.help || options.version) return true;
  if (options.json && !options.command.empty() && !find_command(options.command)->json) {
    error = format_text(local_text(text::no_json), options.command.c_str());
    return false;
  }
  if ((options.runs > 0 || options.minutes > 0) && options.command != "stress") {
    error = local_text(text::stress_options_only);
    return false;
  }
  if (options.all && options.command != "records" && options.command != "report") {
    error = local_text(text::all_option_only);
    return false;
  }
  if (options.runs > 0 && options.minutes > 0) {
    error = local_text(text::runs_or_minutes);
    return false;
  }
  if (options.command == "verify" && have_size) options.file = size_text;
  if (takes_argument(options.command) && options.command != "verify")
    return take_size(size_text, have_size, options, error);
  return true;
}

std::string help_text() {
  std::string text = local_text(text::help_head);
  for (const CliCommand* c = cli_commands; c->name != nullptr; ++c) {
    std::string head = std::string("  ").append(c->name);
    if (*c->arguments) head.append(" ").append(c->arguments);
    head.resize(20, ' ');
    text += head + local_text(c->help) + "\n";
  }
  text.append("\n").append(sizes_table());
  return text + format_text(local_text(text::help_tail), local_text(text::caption));
}
