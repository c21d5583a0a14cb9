// An ending signal that arrives on a thread which may not end the process there (Windows'
// console events) is handed to the command's thread: that thread ends the process at its next
// look at the stop request, or, while the commit holds the signals, right after it. Each case
// runs in a child process, which it ends.
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include "system/console.h"
#include "system/end_signals.h"
#include "system/end_signals_system.h"
#include "system/stop_request.h"

namespace {

void say(const char* text) { write_standard(StandardStream::error, text, std::char_traits<char>::length(text)); }

void cleanup() { say("cleanup "); }
void hook(int, bool saved) { say(saved ? "hook saved" : "hook unsaved"); }

// Posts sig from a thread of its own, which looks at the stop request too (and must not end
// the process there).
void post_from_another_thread(int sig) {
  std::thread other([sig] {
    post_end_signal(sig);
    if (!run_stop_requested()) say("no stop ");
  });
  other.join();
}

}  // namespace

TEST(EndSignalsDeathTest, APostedSignalEndsTheProcessAtTheCommandThreadsNextLook) {
  EXPECT_EXIT(
      {
        install_end_signals(cleanup, hook);
        post_from_another_thread(SIGINT);
        say("posted ");
        withdraw_run_stop();  // a new run's start does not withdraw the ending
        run_stop_requested();
        say("not ended ");
        std::_Exit(0);
      },
      testing::ExitedWithCode(128 + SIGINT), "^posted cleanup hook unsaved$");
}

TEST(EndSignalsDeathTest, APostedSignalWaitsForTheCommitsRelease) {
  EXPECT_EXIT(
      {
        install_end_signals(cleanup, hook);
        hold_end_signals();
        post_from_another_thread(SIGTERM);
        run_stop_requested();  // held: remembered, not acted on
        note_results_saved();
        say("committed ");
        release_end_signals();
        say("not ended ");
        std::_Exit(0);
      },
      testing::ExitedWithCode(128 + SIGTERM), "^committed cleanup hook saved$");
}
