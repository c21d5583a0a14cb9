/*
 * Turns SIGTERM, SIGINT and SIGHUP into bytes on a pipe: the handler requests a stop and writes
 * the signal's number, and the event loop watches the read end and drains it through
 * window_signals_received. window_signals_watch creates the pipe once; both ends are nonblocking,
 * so neither the handler nor the reader ever blocks.
 */
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "system/stop_request.h"
#include "system/window_signals.h"

namespace {

constexpr int watched_signals[] = {SIGTERM, SIGINT, SIGHUP};
int signal_pipe[2] = {-1, -1};

extern "C" void on_window_signal(int sig) {
  // write may change errno, so the handler restores it for the interrupted code.
  const int saved = errno;
  request_run_stop();
  const unsigned char byte = static_cast<unsigned char>(sig);
  (void)!::write(signal_pipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

int window_signals_watch() {
  if (signal_pipe[0] >= 0) return signal_pipe[0];
  if (::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    signal_pipe[0] = signal_pipe[1] = -1;
    return -1;
  }
  struct sigaction action {};
  action.sa_handler = on_window_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int sig : watched_signals) {
    struct sigaction old {};
    // A signal ignored at start keeps being ignored.
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &action, nullptr);
  }
  return signal_pipe[0];
}

int window_signals_received() {
  int first = 0;
  unsigned char byte = 0;
  while (signal_pipe[0] >= 0 && ::read(signal_pipe[0], &byte, 1) == 1) {
    // Later bytes are read only to empty the pipe.
    if (first == 0) first = byte;
  }
  return first;
}

void window_signals_unwatch() {
  for (int sig : watched_signals) {
    struct sigaction old {};
    if (::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == on_window_signal)
      ::signal(sig, SIG_DFL);
  }
}

// 129 where SIGHUP is 1, as on Linux.
int display_lost_status() { return 128 + SIGHUP; }
