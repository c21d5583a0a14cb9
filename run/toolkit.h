// Toolkit: the little that the commands need of a window, so that the compute, records and
// explanation commands are written once and run under the Qt window, the terminal front end
// and the tests' recording fake alike.
//
// Texts are UTF-8. A front end shows them as they are; nothing here knows about encodings.
#pragma once

#include <string>

#include "run/run_summary.h"

enum class BoxIcon {
  warning,  // the warning icon with one OK button
  plain,    // no icon, one OK button
};

// Where a computation stands, as plain values. Reports come at every stage's end and, while a
// stage computes, every few tenths of a second; between two reports a front end counts the
// elapsed time on and the time left down itself.
struct ProgressReport {
  double fraction;     // of the run's work done, 0 … 1; never less than in the report before
  double elapsed;      // seconds since the run started
  double left;         // estimated seconds left; negative while there is no estimate yet
  int passes_done;     // passes of the iteration finished (the initial values count as 0)
  int passes_total;    // passes announced
};

class Toolkit {
 public:
  virtual ~Toolkit() = default;

  // The memo: empty it; append one line (no newline inside).
  virtual void memo_clear() = 0;
  virtual void memo_add(const std::string& line) = 0;

  // A message box with the given text and caption; returns when the user dismissed it.
  virtual void message_box(const std::string& text, const std::string& caption,
                           BoxIcon icon) = 0;

  // A warning that does not end the command (a history row not written, rows of the history
  // skipped). A terminal shows it on stderr as a warning box's text is shown; a window may keep
  // it in its memo, the default.
  virtual void warning_line(const std::string& text) { memo_add(text); }

  // Progress of a computation (see ProgressReport), from the thread that computes. A front end
  // may show it or ignore it.
  virtual void progress(const ProgressReport& report) { (void)report; }

  // The run's time is taken: seconds from the end of the set-up to the end of the arithmetic,
  // the figure whose whole seconds the memo's closing lines, the log and the record show. It
  // comes once, before the result is written; a front end's clock stops here.
  virtual void run_timed(double seconds) { (void)seconds; }

  // The run's results are checked and about to be put in place (the commit); summary holds
  // the figures they will be saved with. A front end may prepare what it says should the
  // process end during the commit.
  virtual void results_ready(const RunSummary& summary) { (void)summary; }
};
