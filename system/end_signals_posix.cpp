// The ending signals: one atomic word holds whether they are held, which one is waiting, and
// whether one is ending the process, so that a handler on any thread and the holding thread
// never miss each other.
#include "system/end_signals.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>


namespace {

// The state word: idle; held (bit 0), with the waiting signal in the bits above 8; ending.
constexpr int kIdle = 0;
constexpr int kHeld = 1;
constexpr int kEnding = 2;

std::atomic<int> state{kIdle};
std::atomic<bool> saved{false};
std::atomic<EndCleanup> end_cleanup{nullptr};
std::atomic<EndHook> end_hook{nullptr};
// The thread that installed the handling, which runs the command. Our helper threads block the
// ending signals (system/thread_signals.h), so they come here directly; one that another thread
// still receives (a thread some library started, or a signal sent to that very thread) is
// passed on, so that the command's own thread never goes on writing files while a handler
// elsewhere removes them.
pthread_t command_thread;

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM};
constexpr int ignored_signals[] = {SIGXFSZ, SIGPIPE};

[[noreturn]] void wait_for_the_end() {
  for (;;) ::pause();  // another thread's _exit ends this one
}

[[noreturn]] void end_now(int sig) {
  if (EndCleanup cleanup = end_cleanup.load()) cleanup();
  if (EndHook hook = end_hook.load()) hook(sig, saved.load());
  ::_exit(128 + sig);
}

extern "C" void on_end_signal(int sig) {
  const int saved_errno = errno;
  if (!pthread_equal(pthread_self(), command_thread)) {
    pthread_kill(command_thread, sig);
    errno = saved_errno;
    return;
  }
  int s = state.load();
  for (;;) {
    if (s == kIdle) {
      if (state.compare_exchange_weak(s, kEnding)) end_now(sig);
    } else if (s & kHeld) {
      if ((s >> 8) != 0 || state.compare_exchange_weak(s, kHeld | sig << 8)) break;
    } else {
      wait_for_the_end();
    }
  }
  errno = saved_errno;
}

bool inherited_ignored(int sig) {
  struct sigaction old {};
  return ::sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN;
}

}  // namespace

void install_end_signals(EndCleanup cleanup, EndHook hook) {
  end_cleanup.store(cleanup);
  command_thread = pthread_self();
  end_hook.store(hook);
  struct sigaction action {};
  action.sa_handler = on_end_signal;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (int sig : ending_signals) sigaddset(&action.sa_mask, sig);
  for (int sig : ending_signals) {
    if (!inherited_ignored(sig)) ::sigaction(sig, &action, nullptr);
  }
  for (int sig : ignored_signals) ::signal(sig, SIG_IGN);
}

void hold_end_signals() {
  for (int s = kIdle; !state.compare_exchange_weak(s, kHeld); s = kIdle) {
    if (s == kEnding) wait_for_the_end();
  }
}

void note_results_saved() { saved.store(true); }

void release_end_signals() {
  const int s = state.exchange(kIdle);
  const int sig = s >> 8;
  if (sig == 0) return;
  int idle = kIdle;
  if (state.compare_exchange_strong(idle, kEnding)) end_now(sig);
  wait_for_the_end();
}
