// A question in a message box whose two buttons carry the program's own words (はい, いいえ in
// Japanese) whatever the system's language, with the second one the default.
#pragma once

#include <windows.h>

#include <string>

// Asks question with caption over owner; true when the first button (yes) was pressed.
bool ask_question(HWND owner, const std::wstring& question, const std::wstring& caption,
                  const std::wstring& yes, const std::wstring& no);
