// What every Windows implementation in system/ and store/ shares: the program's texts are
// UTF-8, the system's wide-character calls take UTF-16, and a failed call sets errno.
// Only the _windows.cpp files and the Windows window (winapp/) include this.
#pragma once

#include <string>

// text (UTF-8) in UTF-16 for the wide-character calls; invalid UTF-8 gives an empty text.
std::wstring wide_text(const std::string& text);
// A UTF-16 text from the system in UTF-8.
std::string utf8_text(const std::wstring& text);
// Sets errno to the nearest meaning of GetLastError() (EIO when none is near).
void set_errno_from_last_error();
