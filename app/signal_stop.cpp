#include "app/signal_stop.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <cstdlib>

#include "app/main_window.h"
#include "run/scratch_files.h"
#include "system/dir_lock.h"
#include "system/end_signals.h"
#include "system/stop_request.h"

namespace {

int signal_pipe[2] = {-1, -1};
std::atomic<bool> watching{false};  // a SignalStop lives: the program has not begun to end

// Called by exit(3) while the window still runs: not an ending of the window's own (main
// returns after SignalStop has gone; 終了 leaves with _Exit), but one from inside a library,
// as Qt's on a lost X server. Cleans up like SIGHUP: a run under way is stopped, a commit under
// way finishes first, the run's files go, and the program ends with 128 + SIGHUP.
extern "C" void on_foreign_exit() {
  if (!watching.load()) return;
  if (dir_lock_held()) {
    request_run_stop();
    hold_end_signals();  // waits while a commit holds the ending signals
    remove_transient_files();
  }
  ::_exit(128 + SIGHUP);
}

extern "C" void on_signal(int sig) {
  const int saved = errno;
  request_run_stop();
  const unsigned char byte = static_cast<unsigned char>(sig);
  (void)!::write(signal_pipe[1], &byte, 1);
  errno = saved;
}

}  // namespace

SignalStop::SignalStop(MainWindow& form) : form_(form) {
  if (::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    notifier_ = nullptr;
    return;
  }
  notifier_ = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &SignalStop::on_readable);
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  watching.store(true);
  std::atexit(on_foreign_exit);
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    // A signal the program was started with ignored stays ignored.
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    sigaction(sig, &action, nullptr);
  }
}

SignalStop::~SignalStop() {
  watching.store(false);
  if (notifier_ == nullptr) return;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == on_signal) signal(sig, SIG_DFL);
  }
}

void SignalStop::on_readable() {
  unsigned char byte = 0;
  while (::read(signal_pipe[0], &byte, 1) == 1) {
    if (received_ == 0) received_ = byte;
  }
  form_.end_program();
}
