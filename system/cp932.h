// UTF-8 to CP932 (Windows Shift-JIS) and back, the encoding of the bytes that keep the system's
// format: the log file, and the byte widths that align the size labels and the explanation.
// cp932_posix.cpp converts with iconv, cp932_windows.cpp with the system's code page 932
// (WideCharToMultiByte and MultiByteToWideChar).
#pragma once

#include <string>

// Converts utf8 to CP932. False when a character has no CP932 form or the
// converter is missing.
bool to_cp932(const std::string& utf8, std::string& cp932);

// Converts cp932 to UTF-8. A byte that starts no CP932 character (a damaged file)
// becomes U+FFFD and the conversion goes on after it; without the converter every byte of 0x80
// and above is U+FFFD.
std::string from_cp932(const std::string& cp932);
