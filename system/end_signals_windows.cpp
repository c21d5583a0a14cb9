// The ending signals on Windows: the console's control events (Ctrl-C, Ctrl-Break, the console
// closed, the user logging off, the system shutting down), taken as the POSIX signals they
// stand for: Ctrl-C as SIGINT (exit status 130), Ctrl-Break as SIGBREAK, the others as SIGTERM.
//
// The system delivers an event on a thread of its own, while the command's thread runs on and
// may be anywhere, inside the heap's lock or the C runtime's among others. Removing the
// half-made files there would allocate (a name's wide form) and take those locks, and stopping
// the command's thread first could leave them held for good. So the event's thread only hands
// the signal over (post_end_signal) and waits: the command's thread takes it at its next look
// at the stop request, which the run makes before every stage of every product (well within a
// second), or at the commit's hold and release, and ends the process there as a POSIX handler
// would. The event's thread never returns: after a close event that would let the system end
// the process at once.
#include <windows.h>

#include <csignal>

#include "system/end_signals.h"
#include "system/end_signals_system.h"

namespace {

DWORD command_thread = 0;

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
  post_end_signal(signal_of(event));
  wait_for_the_end();
}

}  // namespace

bool on_command_thread() { return GetCurrentThreadId() == command_thread; }

void wait_for_the_end() {
  for (;;) Sleep(INFINITE);  // another thread's exit ends this one
}

void install_end_signals(EndCleanup cleanup, EndHook hook) {
  command_thread = GetCurrentThreadId();
  set_end_actions(cleanup, hook);
  SetConsoleCtrlHandler(on_console_event, TRUE);
}
