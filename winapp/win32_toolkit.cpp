/*
 * Carries a worker's toolkit calls to the form as window messages. Memo and progress updates are
 * posted with heap values that the form takes over. Boxes and escaped exceptions are sent instead,
 * so the worker waits until the form has dealt with them.
 */
#include "winapp/win32_toolkit.h"

#include <exception>
#include <memory>

#include "system/win32_support.h"
#include "winapp/form_messages.h"

template <typename Value>
void Win32Toolkit::post(UINT message, Value* value) {
  std::unique_ptr<Value> owned(value);
  // Ownership passes to the form only when the post succeeds; otherwise the unique_ptr frees the
  // value.
  if (PostMessageW(form_, message, 0, reinterpret_cast<LPARAM>(owned.get()))) owned.release();
}

void Win32Toolkit::run(const Command& command) {
  try {
    command(*this);
  } catch (const std::exception& e) {
    std::wstring what = wide_text(e.what());
    SendMessageW(form_, form_exception_escaped, 0, reinterpret_cast<LPARAM>(&what));
  }
  PostMessageW(form_, form_command_finished, 0, 0);
}

void Win32Toolkit::memo_clear() { PostMessageW(form_, form_memo_cleared, 0, 0); }

void Win32Toolkit::memo_add(const std::string& line) {
  post(form_line_added, new std::wstring(wide_text(line)));
}

void Win32Toolkit::message_box(const std::string& text, const std::string& caption,
                               BoxIcon icon) {
  BoxRequest request{wide_text(text), wide_text(caption), icon};
  SendMessageW(form_, form_box_requested, 0, reinterpret_cast<LPARAM>(&request));
}

void Win32Toolkit::progress(const ProgressReport& report) {
  post(form_progress_reported, new ProgressReport(report));
}

void Win32Toolkit::run_timed(double seconds) { post(form_run_timed, new double(seconds)); }
