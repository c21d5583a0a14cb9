// What an ending signal's handler says, prepared by the command beforehand (a handler may not
// build a text): one text for while the user's files are as they were, one for once the run's
// results are in place.
#pragma once

#include <atomic>
#include <string>

// A pair of prepared texts, replaced at any time while the handler may read them: the handler
// reads whichever is current, never a part of one. A replaced pair is freed at the preparation
// after the one that replaced it: the handler reads on the command's own thread (or while that
// thread is stopped) and never returns once it reads, so no reader holds a pair by then. A loop
// of runs prepares once a run, so the texts held stay two pairs however long it goes on.
class PreparedEnding {
 public:
  void prepare(std::string before_saved, std::string after_saved);
  // The current text for results_saved, or nullptr when none was prepared (async-signal-safe).
  const std::string* text(bool results_saved) const;

 private:
  std::atomic<const std::string*> before_{nullptr};
  std::atomic<const std::string*> after_{nullptr};
  // The pair the last preparation replaced, freed by the next one.
  const std::string* retired_before_ = nullptr;
  const std::string* retired_after_ = nullptr;
};

// The interrupted text of a command that makes several runs, in place of the handler's one
// line: the run that was interrupted, what of it was saved, and the table of the runs that
// finished. An empty text leaves the one line.
void interrupted_text_prepare(std::string before_saved, std::string after_saved);

// From the ending signals' hook: writes the prepared interrupted text on stderr. False when
// none is prepared.
bool interrupted_text_on_signal(bool results_saved);
