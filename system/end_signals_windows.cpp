// The ending signals on Windows: the console's control events (Ctrl-C, Ctrl-Break, the console
// closed, the user logging off, the system shutting down), which the system delivers on a
// thread of its own. That thread first stops the command's thread, so that nothing goes on
// writing files while the half-made ones are removed, then acts as a POSIX handler would:
// Ctrl-C as SIGINT (exit status 130), Ctrl-Break as SIGBREAK, the others as SIGTERM. While the
// signals are held, the command's thread runs on to release_end_signals, which ends the
// process; the event's thread waits for that end (returning would let the system end the
// process at once after a close event).
#include <windows.h>

#include <csignal>

#include "system/end_signals.h"
#include "system/end_signals_system.h"

namespace {

HANDLE command_thread = nullptr;

int signal_of(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      return SIGINT;
    case CTRL_BREAK_EVENT:
      return SIGBREAK;
    default:
      return SIGTERM;
  }
}

BOOL WINAPI on_console_event(DWORD event) {
  const int sig = signal_of(event);
  // Held or not, the command's thread is stopped only when the process is to end now: act on
  // the signal as if on that thread, which act_on_end_signal never returns from unless held.
  SuspendThread(command_thread);
  act_on_end_signal(sig);
  ResumeThread(command_thread);  // held: the command goes on to its release
  wait_for_the_end();
}

}  // namespace

void wait_for_the_end() {
  for (;;) Sleep(INFINITE);  // another thread's exit ends this one
}

void install_end_signals(EndCleanup cleanup, EndHook hook) {
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &command_thread,
                  THREAD_SUSPEND_RESUME, FALSE, 0);
  set_end_actions(cleanup, hook);
  SetConsoleCtrlHandler(on_console_event, TRUE);
}
