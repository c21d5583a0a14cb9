// kelvoru-cli: the terminal front end. Parses the command line, enters the working directory,
// runs one command against the terminal toolkit and turns its end into the exit status:
// 0 normal end, 1 a warning, 2 a usage error, 128 + signal when interrupted.
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/options.h"
#include "cli/status_line.h"
#include "cli/terminal_toolkit.h"
#include "run/scratch_files.h"
#include "run/settings.h"

namespace {

constexpr int exit_warning = 1;
constexpr int exit_usage = 2;

// The status line on the screen, for the signal handler (lock-free, so safe to read there).
std::atomic<StatusLine*> live_status{nullptr};

// SIGINT, SIGTERM: take the status line off the screen, remove the run's half-made files (the
// user's files are only ever replaced whole), and end with 128 + the signal number.
extern "C" void on_signal(int sig) {
  StatusLine* status = live_status.load();
  if (status != nullptr && status->shown()) {
    const char erase[] = "\r\033[K";
    (void)!::write(STDERR_FILENO, erase, sizeof erase - 1);
  }
  remove_transient_files();
  ::_exit(128 + sig);
}

void install_signal_handlers() {
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  // A closed stdout must not kill a run half-way: writes to it then simply fail.
  signal(SIGPIPE, SIG_IGN);
}

int usage_error(const std::string& message) {
  std::fprintf(stderr, "kelvoru-cli: %s\nTry 'kelvoru-cli --help'.\n", message.c_str());
  return exit_usage;
}

}  // namespace

int main(int argc, char** argv) {
  CliOptions options;
  std::string error;
  if (!parse_options(argc, argv, options, error)) return usage_error(error);
  if (options.help) {
    std::fputs(help_text().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("kelvoru-cli %s\n", KELVORU_VERSION);
    return 0;
  }
  if (options.command.empty()) {
    std::fputs(help_text().c_str(), stderr);
    return exit_usage;
  }
  if (!options.dir.empty() && ::chdir(options.dir.c_str()) != 0)
    return usage_error("cannot work in directory '" + options.dir + "': " + std::strerror(errno));

  run_set_threads(options.threads);
  const long digits = options.size_index >= 0 ? 4L << (options.size_index + 12) : 0;
  StatusLine status(stderr, digits, ::isatty(STDERR_FILENO) == 1);
  live_status = &status;
  install_signal_handlers();
  TerminalToolkit ui(options.size_index, stdout, stderr, status);
  find_command(options.command)->run(ui);
  status.stop();
  live_status = nullptr;
  return ui.warned() ? exit_warning : 0;
}
