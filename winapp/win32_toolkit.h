// Win32Toolkit: the toolkit the commands talk to when they run under the Windows form.
//
// A command runs on a worker thread and touches no window: what it does to the memo and the
// status strip leaves as messages posted to the form (form_messages.h), shown in the order
// they were sent; a message box is sent, so message_box returns only once the user has
// dismissed it on the form's thread, as the commands expect.
#pragma once

#include <windows.h>

#include <functional>

#include "run/toolkit.h"

class Win32Toolkit : public Toolkit {
 public:
  using Command = std::function<void(Toolkit&)>;

  explicit Win32Toolkit(HWND form) : form_(form) {}

  // Runs command against this toolkit on the calling (worker) thread, then posts
  // form_command_finished. A std::exception that escapes the command is shown in a box
  // (form_exception_escaped) instead of ending the process.
  void run(const Command& command);

  void memo_clear() override;
  void memo_add(const std::string& line) override;
  void message_box(const std::string& text, const std::string& caption, BoxIcon icon) override;
  void progress(const ProgressReport& report) override;
  void run_timed(double seconds) override;

 private:
  // Posts message with value, which the form then owns; drops value if the post fails.
  template <typename Value>
  void post(UINT message, Value* value);

  HWND form_;
};
