// The ending signals on POSIX: signal handlers, each run on the command's own thread.
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "system/end_signals.h"
#include "system/end_signals_system.h"

namespace {

// The thread that installed the handling, which runs the command. Our helper threads block the
// ending signals (system/thread_signals.h), so they come here directly; one that another thread
// still receives (a thread some library started, or a signal sent to that very thread) is
// passed on, so that the command's own thread never goes on writing files while a handler
// elsewhere removes them.
pthread_t command_thread;

// Every signal whose default action ends the process without a core dump: the process ends
// through the handler, so that it cleans up and says how it ended, whichever one a script or
// a user sends.
std::vector<int> ending_signals() {
  std::vector<int> list = {SIGINT, SIGTERM, SIGHUP,  SIGUSR1, SIGUSR2,  SIGALRM,
                           SIGVTALRM, SIGPROF, SIGIO, SIGPWR, SIGSTKFLT};
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) list.push_back(sig);
  return list;
}
constexpr int ignored_signals[] = {SIGXFSZ, SIGPIPE};

extern "C" void on_end_signal(int sig) {
  const int saved_errno = errno;
  if (!pthread_equal(pthread_self(), command_thread)) {
    pthread_kill(command_thread, sig);
    errno = saved_errno;
    return;
  }
  act_on_end_signal(sig);
  errno = saved_errno;
}

bool inherited_ignored(int sig) {
  struct sigaction old {};
  return ::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
}

}  // namespace

bool on_command_thread() { return pthread_equal(pthread_self(), command_thread) != 0; }

void wait_for_the_end() {
  for (;;) ::pause();  // another thread's _exit ends this one
}

void install_end_signals(EndCleanup cleanup, EndHook hook) {
  command_thread = pthread_self();
  set_end_actions(cleanup, hook);
  struct sigaction action {};
  action.sa_handler = on_end_signal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  const std::vector<int> signals = ending_signals();
  for (int sig : signals) sigaddset(&action.sa_mask, sig);
  for (int sig : signals) {
    if (!inherited_ignored(sig)) ::sigaction(sig, &action, nullptr);
  }
  for (int sig : ignored_signals) ::signal(sig, SIG_IGN);
}
