// MemoEdit: the form's read-only memo, a multi-line edit control appended one line at a time.
#pragma once

#include <windows.h>

#include <string>

class MemoEdit {
 public:
  // Makes the control in parent at the given place, in font, with control identifier id.
  void create(HWND parent, HFONT font, RECT place, int id);

  // Removes every line.
  void clear();
  // Appends line as a line of its own and scrolls to it.
  void add(const std::wstring& line);
  HWND handle() const { return edit_; }

 private:
  HWND edit_ = nullptr;
  bool empty_ = true;
};
