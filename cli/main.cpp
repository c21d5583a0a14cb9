// kelvoru-cli: the terminal front end. Parses the command line, enters the working directory,
// runs one command against the terminal toolkit and turns its end into the exit status:
// 0 normal end, 1 a warning (or a failed write to stdout), 2 a usage error, 128 + signal when
// interrupted.
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

#include "cli/json_ending.h"
#include "cli/json_report.h"
#include "cli/options.h"
#include "cli/prepared_ending.h"
#include "cli/status_line.h"
#include "cli/terminal_texts.h"
#include "cli/terminal_toolkit.h"
#include "results/sizes.h"
#include "run/scratch_files.h"
#include "run/settings.h"
#include "system/console.h"
#include "system/end_signals.h"
#include "system/program_folder.h"
#include "system/standard_descriptors.h"
#include "system/usable_cpus.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

constexpr int exit_warning = 1;
constexpr int exit_usage = 2;

// The status line on the screen, for the signal handler (lock-free, so safe to read there).
std::atomic<StatusLine*> live_status{nullptr};

// The handler's two messages in the chosen language, looked up before it is installed (a
// lookup is no work for a signal handler).
const char* interrupted_saved = "";
const char* interrupted_unchanged = "";
// --json: the command's end, signals included, prints one document on stdout.
bool json_wanted = false;
std::string command_named;  // for a document of an error that escapes the command

void write_stderr(const char* text) { write_standard(StandardStream::error, text, std::strlen(text)); }

// Called by the ending signals' handler (async-signal-safe): takes the status line off the
// screen and says what became of the run: in one line, or as the command prepared it.
extern "C" void on_end(int, bool results_saved) {
  StatusLine* status = live_status.load();
  if (status != nullptr && status->shown()) write_stderr("\r\033[K");
  if (!interrupted_text_on_signal(results_saved)) {
    write_stderr("kelvoru-cli: ");
    write_stderr(results_saved ? interrupted_saved : interrupted_unchanged);
    write_stderr("\n");
  }
  if (json_wanted) json_ending_on_signal(results_saved);
}

// Whether the command line asks for --json (before a "--"), however the rest of it parses.
bool asks_for_json(int argc, char** argv) {
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i)
    if (std::strcmp(argv[i], "--json") == 0) return true;
  return false;
}

int usage_error(const std::string& message, const std::string& command = "") {
  std::fprintf(stderr, "kelvoru-cli: %s\n%s\n", message.c_str(), local_text(text::usage_hint));
  if (json_wanted) json_ending_print(error_json(command, message, true));
  return exit_usage;
}

// The exit status once everything meant for stdout has been written: status, or 1 with a
// message when a write to stdout failed (error: the errno of the first failure, 0 if unknown).
// A reader that closed the pipe early (`records | head -3`) took what it wanted: that ends
// quietly with status.
int with_output_written(int status, int error) {
  const bool flushed = std::fflush(stdout) == 0;
  if (!flushed && error == 0) error = errno;
  if (flushed && !std::ferror(stdout) && error == 0) return status;
  if (error == EPIPE) return status;
  if (error == 0) {
    std::fprintf(stderr, "kelvoru-cli: %s\n", local_text(text::write_error));
  } else {
    std::fprintf(stderr, "kelvoru-cli: %s\n",
                 format_text(local_text(text::write_error_reason), std::strerror(error)).c_str());
  }
  return exit_warning;
}

// Prints text on stdout (with --json as a document) and ends with status 0, or 1 when it
// could not be written.
int print(const std::string& text, bool help) {
  const bool put = json_wanted ? json_ending_print(about_json(help ? text : ""))
                               : std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  return with_output_written(0, put ? 0 : errno);
}

int run(int argc, char** argv) {
  CliOptions options;
  std::string error;
  json_wanted = asks_for_json(argc, argv);
  if (!parse_options(argc, argv, options, error)) return usage_error(error, options.command);
  command_named = options.command;
  if (options.help) return print(help_text(), true);
  if (options.version) return print(std::string("kelvoru-cli ") + KELVORU_VERSION + "\n", false);
  if (options.command.empty()) {
    if (json_wanted) return usage_error(local_text(text::usage_hint));
    std::fputs(help_text().c_str(), stderr);
    return exit_usage;
  }
  if (!options.dir.empty() && !enter_folder(options.dir.c_str()))
    return usage_error(
        format_text(local_text(text::bad_dir), options.dir.c_str(), std::strerror(errno)),
        options.command);

  // More threads than processors only take turns: a run goes on, but its time says so.
  const bool computes = options.command == "compute" || options.command == "stress";
  if (const int usable = usable_cpus(); computes && options.threads > usable)
    std::fprintf(stderr, "%s: %s\n", local_text(text::program_title),
                 format_text(local_text(text::threads_above_usable), options.threads, usable).c_str());
  const ThreadCount threads = run_set_threads(options.threads);
  if (threads.started < threads.asked)
    std::fprintf(stderr, "kelvoru-cli: %s\n",
                 format_text(local_text(text::threads_short), threads.started, threads.asked,
                             threads.started)
                     .c_str());
  const long digits = options.size_index >= 0 ? size_digits(options.size_index) : 0;
  StatusLine status(stderr, digits, is_console(StandardStream::error));
  live_status = &status;
  struct Forget {  // however run ends, the handler no longer sees the line
    ~Forget() { live_status = nullptr; }
  } forget;
  interrupted_saved = local_text(text::interrupted_saved);
  interrupted_unchanged = local_text(text::interrupted_unchanged);
  // Until the command prepares its own, a signal prints the bare error.
  if (json_wanted)
    json_ending_prepare(error_json(options.command, interrupted_unchanged, false), "");
  install_end_signals(remove_transient_files, on_end);
  // With --json, stdout is the document's alone: the memo goes to stderr.
  TerminalToolkit ui(options.json ? stderr : stdout, stderr, status);
  std::string document;
  const bool ended_normally = find_command(options.command)->run(options, ui, document);
  // An ending signal handed over by another thread while the command never looked at the stop
  // request (Windows' console events) ends the program as it would have during the command.
  take_posted_end_signal();
  status.stop();
  int output_error = ui.output_error();
  if (options.json && !json_ending_print(document) && output_error == 0) output_error = errno;
  return with_output_written(ended_normally ? 0 : exit_warning, output_error);
}

}  // namespace

int main(int argc, char** argv) {
  if (!open_standard_descriptors()) return exit_warning;
  language_init();
  // Nothing escapes: a failed allocation outside a command (which reports its own) ends with
  // the memory warning, anything else with its description.
  std::string failure;
  try {
    // The arguments in UTF-8 whatever the system's own encoding of them.
    std::vector<std::string> arguments = program_arguments(argc, argv);
    std::vector<char*> pointers;
    for (std::string& a : arguments) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    return run(argc, pointers.data());
  } catch (const std::bad_alloc&) {
    failure = local_text(text::no_memory);
    std::fprintf(stderr, "%s: %s\n", local_text(text::program_title), failure.c_str());
  } catch (const std::exception& e) {
    failure = e.what();
    std::fprintf(stderr, "kelvoru-cli: %s\n", failure.c_str());
  }
  if (json_wanted) json_ending_print(error_json(command_named, failure, false));
  return exit_warning;
}
