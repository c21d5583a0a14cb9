#include "cli/options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cli/command_runs.h"
#include "cli/sizes_table.h"

const CliCommand cli_commands[] = {
    {"compute", "SIZE", "compute pi; SIZE: list index 0-14, or digits 16384 ... 268435456",
     true, cli_compute},
    {"records", "", "show the best time of every size (from kiroku.dat)", true, cli_records},
    {"explain", "", "show the explanation text", false, cli_explain},
    {"verify", "[FILE]", "check FILE (default pi.dat) against the known digits of pi", true,
     cli_verify},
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
    error = std::string("option ") + name + " needs a value";
    return false;
  }
  if (value.empty()) {
    error = std::string("option ") + name + " needs a non-empty value";
    return false;
  }
  return true;
}

// An argument that is not an option: the command, then the SIZE of compute or the FILE of
// verify.
bool take_argument(const std::string& arg, CliOptions& options, std::string& size_text,
                   bool& have_size, std::string& error) {
  if (options.command.empty()) {
    if (find_command(arg) == nullptr) {
      error = "unknown command '" + arg + "' (commands: compute, records, explain, verify)";
      return false;
    }
    options.command = arg;
  } else if ((options.command == "compute" || options.command == "verify") && !have_size) {
    size_text = arg;
    have_size = true;
  } else {
    error = "unexpected argument '" + arg + "' after '" + options.command + "'";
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
  if (v >= 0 && v <= 14) {
    index = static_cast<int>(v);
    return true;
  }
  for (int k = 0; k <= 14; ++k) {
    if (v == 4L << (k + 12)) {
      index = k;
      return true;
    }
  }
  return false;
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
        error = "invalid --threads '" + value + "': expected a whole number from 1 to 64";
        return false;
      }
      options.threads = static_cast<int>(n);
    } else {
      error = "unknown option '" + arg + "'";
      return false;
    }
  }
  if (options.help || options.version) return true;
  if (options.json && !options.command.empty() && !find_command(options.command)->json) {
    error = "'" + options.command + "' has no --json output";
    return false;
  }
  if (options.command == "verify" && have_size) options.file = size_text;
  if (options.command == "compute") {
    if (!have_size) {
      error = "'compute' needs SIZE: a list index 0-14 or a digit count 16384 ... 268435456";
      return false;
    }
    if (!parse_size(size_text, options.size_index)) {
      error = "invalid SIZE '" + size_text +
              "': expected a list index 0-14 or a digit count 16384, 32768, 65536, ..., 268435456 "
              "(a power of two)";
      return false;
    }
  }
  return true;
}

std::string help_text() {
  std::string text =
      "Usage: kelvoru-cli [--dir DIR] [--threads N] [--json] [--] COMMAND [SIZE | FILE]\n"
      "\n"
      "Computes the decimal digits of pi by the Gauss-Legendre iteration and keeps the\n"
      "result files in the working directory. Options may stand before or after COMMAND.\n"
      "\n"
      "Commands:\n";
  for (const CliCommand* c = cli_commands; c->name != nullptr; ++c) {
    std::string head = std::string("  ") + c->name + (*c->arguments ? " " : "") + c->arguments;
    head.resize(20, ' ');
    text += head + c->help + "\n";
  }
  text += "\n";
  text += sizes_table();
  text +=
      "\n"
      "Options:\n"
      "  --dir DIR         work in DIR instead of the current directory\n"
      "  --threads N       threads for the arithmetic, 1-64 (default: the usable processors)\n"
      "  --json            compute, records, verify: print one JSON document on stdout\n"
      "                    (the progress lines and messages then go to stderr)\n"
      "  -h, --help        show this help and exit\n"
      "  --version         show the version and exit\n"
      "  --                end the options: what follows is COMMAND and SIZE or FILE\n"
      "\n"
      "Files (in the working directory): pi.dat the digits, pi.log one line per run (CP932),\n"
      "kiroku.dat the best time of every size; i1.dat ... i6.dat and pai.dat during a run.\n"
      "\n"
      "Output: the progress and the lists go to stdout, one line at a time; warnings go to\n"
      "stderr as \"円周率: <text>\". When stderr is a terminal, a status line there shows the\n"
      "pass, the elapsed time and an estimate of the time left. verify prints its verdict\n"
      "on stdout, or on stderr why FILE is no pi.dat.\n"
      "\n"
      "Exit status:\n"
      "  0    the command ended normally (compute: the digits are in pi.dat, checked\n"
      "       against the known digits of pi; verify: FILE holds them, all correct)\n"
      "  1    the command ended with a warning, which names what failed (verify: FILE\n"
      "       does not hold the known digits of pi, or is no pi.dat of any size)\n"
      "  2    usage error: unknown command or option, bad SIZE or N, unusable --dir\n"
      "  130  interrupted (Ctrl-C), 143 terminated (SIGTERM): scratch and temporary files\n"
      "       are removed, pi.dat, pi.log and kiroku.dat are as they were\n";
  return text;
}
