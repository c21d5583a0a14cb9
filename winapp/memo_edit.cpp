/*
 * Appends lines to a read-only multi-line edit control by moving the caret to the end of the text
 * and replacing the empty selection there, so the view follows each new line.
 */
#include "winapp/memo_edit.h"

void MemoEdit::create(HWND parent, HFONT font, RECT place, int id) {
  edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE |
                              ES_READONLY | ES_AUTOVSCROLL,
                          place.left, place.top, place.right - place.left,
                          place.bottom - place.top, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);  // no limit but memory: a long run's lines all stay
}

void MemoEdit::clear() {
  SetWindowTextW(edit_, L"");
  empty_ = true;
}

void MemoEdit::add(const std::wstring& line) {
  // empty_ keeps the separator off the first line after create or clear: adding "a" then "b"
  // writes "a", then "\r\nb".
  const std::wstring text = empty_ ? line : L"\r\n" + line;
  const int end = GetWindowTextLengthW(edit_);
  SendMessageW(edit_, EM_SETSEL, end, end);
  SendMessageW(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
  empty_ = false;
}
