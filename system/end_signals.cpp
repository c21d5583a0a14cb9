// The ending signals: one atomic word holds whether they are held, which one is waiting, and
// whether one is ending the process, so that a handler on any thread and the holding thread
// never miss each other. How a signal reaches act_on_end_signal is the system's part
// (end_signals_posix.cpp, end_signals_windows.cpp).
#include "system/end_signals.h"

#include <atomic>
#include <cstdlib>

#include "system/end_signals_system.h"
#include "system/stop_request.h"

namespace {

// The state word: idle; held (bit 0), with the waiting signal in the bits above 8; ending.
constexpr int kIdle = 0;
constexpr int kHeld = 1;
constexpr int kEnding = 2;

std::atomic<int> state{kIdle};
std::atomic<bool> saved{false};
std::atomic<EndCleanup> end_cleanup{nullptr};
std::atomic<EndHook> end_hook{nullptr};
// A signal posted for the command's thread (post_end_signal); 0 when none waits.
std::atomic<int> posted{0};

[[noreturn]] void end_now(int sig) {
  if (EndCleanup cleanup = end_cleanup.load()) cleanup();
  if (EndHook hook = end_hook.load()) hook(sig, saved.load());
  std::_Exit(128 + sig);
}

}  // namespace

void set_end_actions(EndCleanup cleanup, EndHook hook) {
  end_cleanup.store(cleanup);
  end_hook.store(hook);
}

void act_on_end_signal(int sig) {
  int s = state.load();
  for (;;) {
    if (s == kIdle) {
      if (state.compare_exchange_weak(s, kEnding)) end_now(sig);
    } else if (s & kHeld) {
      if ((s >> 8) != 0 || state.compare_exchange_weak(s, kHeld | sig << 8)) return;
    } else {
      wait_for_the_end();
    }
  }
}

void hold_end_signals() {
  take_posted_end_signal();
  for (int s = kIdle; !state.compare_exchange_weak(s, kHeld); s = kIdle) {
    if (s == kEnding) wait_for_the_end();
  }
}

void note_results_saved() { saved.store(true); }

void forget_results_saved() { saved.store(false); }

void release_end_signals() {
  const int s = state.exchange(kIdle);
  const int sig = s >> 8;
  if (sig == 0) {
    take_posted_end_signal();  // one that came from another thread meanwhile
    return;
  }
  int idle = kIdle;
  if (state.compare_exchange_strong(idle, kEnding)) end_now(sig);
  wait_for_the_end();
}

void post_end_signal(int sig) {
  int none = 0;
  posted.compare_exchange_strong(none, sig);
  request_ending_stop();
}

void take_posted_end_signal() {
  if (posted.load() == 0 || !on_command_thread()) return;
  if (const int sig = posted.exchange(0)) act_on_end_signal(sig);
}
