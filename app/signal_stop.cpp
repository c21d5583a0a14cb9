#include "app/signal_stop.h"

#include <QSocketNotifier>
#include <atomic>
#include <cstdlib>

#include "app/main_window.h"
#include "run/scratch_files.h"
#include "system/dir_lock.h"
#include "system/end_signals.h"
#include "system/stop_request.h"
#include "system/window_signals.h"

namespace {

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
  std::_Exit(display_lost_status());
}

}  // namespace

SignalStop::SignalStop(MainWindow& form) : form_(form) {
  const int descriptor = window_signals_watch();
  if (descriptor < 0) {
    notifier_ = nullptr;
    return;
  }
  notifier_ = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &SignalStop::on_readable);
  watching.store(true);
  std::atexit(on_foreign_exit);
}

SignalStop::~SignalStop() {
  watching.store(false);
  if (notifier_ != nullptr) window_signals_unwatch();
}

void SignalStop::on_readable() {
  const int sig = window_signals_received();
  if (received_ == 0) received_ = sig;
  form_.end_program();
}
