// TerminalToolkit: the toolkit layer on a terminal. Memo lines go to stdout one per line as
// they are added; a terminal cannot take lines back, so lines made only of blanks are withheld
// until the next other line and dropped at a clear (the memo reset never reaches the screen).
// A warning box goes to stderr as "caption: text", a plain box to stdout the same way, a
// warning line to stderr as a warning box. Progress
// notices feed the status line. With out null the memo lines and plain boxes go nowhere.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "cli/status_line.h"
#include "run/toolkit.h"

class TerminalToolkit : public Toolkit {
 public:
  TerminalToolkit(std::FILE* out, std::FILE* err, StatusLine& status);

  void memo_clear() override;
  void memo_add(const std::string& line) override;
  void message_box(const std::string& text, const std::string& caption, BoxIcon icon) override;
  // On stderr as "円周率: text", like a warning box, without making the command a failure.
  void warning_line(const std::string& text) override;
  void progress(const ProgressReport& report) override;
  void results_ready(const RunSummary& summary) override;

  // The same toolkit with the memo and plain boxes going nowhere (warnings still shown).
  TerminalToolkit without_memo() const { return TerminalToolkit(nullptr, err_, status_); }
  // Calls ready at results_ready.
  void on_results_ready(std::function<void(const RunSummary&)> ready) { ready_ = std::move(ready); }

  // After a finished run: the status line's last line with the run's time (on a terminal).
  void show_run_time(double seconds, int passes) { status_.finish(seconds, passes); }

  // The status line that the progress notices feed.
  StatusLine& status_line() { return status_; }
  // Whether a warning box was shown: the command did not end normally.
  bool warned() const { return warned_; }
  // The errno of the first write to out that failed (a full disk, a closed pipe); 0 if none.
  int output_error() const { return output_error_; }
  // The text of the last warning box; empty when none was shown.
  const std::string& warning() const { return warning_; }

 private:
  std::FILE* out_;
  std::FILE* err_;
  StatusLine& status_;
  std::string withheld_;  // the withheld lines, newline-terminated
  bool warned_ = false;
  int output_error_ = 0;
  std::string warning_;
  std::function<void(const RunSummary&)> ready_;

  void flush_out();  // flushes out, noting a failure in output_error_
};
