#include "cli/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cli/command_runs.h"
#include "cli/log_command.h"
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

// The commands' names, separated by ", ".
std::string command_names() {
  std::string names;
  for (const CliCommand* c = cli_commands; c->name != nullptr; ++c)
    names += (names.empty() ? "" : ", ") + std::string(c->name);
  return names;
}

// An argument that is not an option: the command, then the SIZE of compute or the FILE of
// verify.
bool take_argument(const std::string& arg, CliOptions& options, std::string& size_text,
                   bool& have_size, std::string& error) {
  if (options.command.empty()) {
    if (find_command(arg) == nullptr) {
      error = format_text(local_text(text::unknown_command), arg.c_str(), command_names().c_str());
      return false;
    }
    options.command = arg;
  } else if ((options.command == "compute" || options.command == "verify") && !have_size) {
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
    } else if (name == "--dir") {
      if (!option_value(arg, "--dir", argc, argv, i, options.dir, error)) return false;
    } else if (name == "--threads") {
      std::string value;
      if (!option_value(arg, "--threads", argc, argv, i, value, error)) return false;
      long n = 0;
      if (!parse_long(value, n) || n < 1 || n > 64) {
        error = format_text(local_text(text::bad_threads), value.c_str());
        return false;
      }
      options.threads = static_cast<int>(n);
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
  if (options.command == "verify" && have_size) options.file = size_text;
  if (options.command == "compute") {
    if (!have_size) {
      error = local_text(text::compute_needs_size);
      return false;
    }
    if (!parse_size(size_text, options.size_index)) {
      error = format_text(local_text(text::bad_size), size_text.c_str());
      return false;
    }
  }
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
