// Toolkit: the little that the commands need of a window, so that the compute, records and
// explanation commands are written once and run under the Qt window, the terminal front end
// and the tests' recording fake alike.
//
// Texts are UTF-8. A front end shows them as they are; nothing here knows about encodings.
#pragma once

#include <string>

enum class BoxIcon {
  warning,  // the warning icon with one OK button
  plain,    // no icon, one OK button
};

class Toolkit {
 public:
  virtual ~Toolkit() = default;

  // The list index of the digit choice, −1 when nothing is chosen.
  virtual int item_index() = 0;

  // The memo: empty it; append one line (no newline inside).
  virtual void memo_clear() = 0;
  virtual void memo_add(const std::string& line) = 0;

  // A message box with the given text and caption; returns when the user dismissed it.
  virtual void message_box(const std::string& text, const std::string& caption,
                           BoxIcon icon) = 0;

  // Progress of a computation: passes done out of passes announced (the initial values
  // count as pass 0), and whole seconds since the clock started. A front end may ignore it.
  virtual void progress(int passes_done, int passes_total, long elapsed_seconds) {
    (void)passes_done;
    (void)passes_total;
    (void)elapsed_seconds;
  }
};
