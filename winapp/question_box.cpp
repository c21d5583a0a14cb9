#include "winapp/question_box.h"

namespace {

// The box's buttons are named by a hook on this thread that sees the box activated before it
// is first shown; the box is modal, so one question at a time.
HHOOK naming_hook = nullptr;
const wchar_t* yes_text = nullptr;
const wchar_t* no_text = nullptr;

LRESULT CALLBACK name_buttons(int code, WPARAM w, LPARAM l) {
  if (code == HCBT_ACTIVATE) {
    const HWND box = reinterpret_cast<HWND>(w);
    SetDlgItemTextW(box, IDYES, yes_text);
    SetDlgItemTextW(box, IDNO, no_text);
    const LRESULT next = CallNextHookEx(naming_hook, code, w, l);
    UnhookWindowsHookEx(naming_hook);
    naming_hook = nullptr;
    return next;
  }
  return CallNextHookEx(naming_hook, code, w, l);
}

}  // namespace

bool ask_question(HWND owner, const std::wstring& question, const std::wstring& caption,
                  const std::wstring& yes, const std::wstring& no) {
  yes_text = yes.c_str();
  no_text = no.c_str();
  naming_hook = SetWindowsHookExW(WH_CBT, name_buttons, nullptr, GetCurrentThreadId());
  const int answer = MessageBoxW(owner, question.c_str(), caption.c_str(),
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
  if (naming_hook != nullptr) {
    UnhookWindowsHookEx(naming_hook);
    naming_hook = nullptr;
  }
  return answer == IDYES;
}
