// CP932 on Windows: the system's code page 932 through UTF-16. A character with no CP932 form
// is refused rather than given a look-alike (WC_NO_BEST_FIT_CHARS and the default character
// checked); a byte that starts no character becomes U+FFFD, one byte at a time.
#include <windows.h>

#include "system/cp932.h"
#include "system/win32_support.h"

namespace {

constexpr UINT cp932_page = 932;

// The UTF-16 of bytes in CP932, or false when they are not whole valid characters.
bool wide_of_cp932(const char* bytes, int count, std::wstring& wide) {
  const int n = MultiByteToWideChar(cp932_page, MB_ERR_INVALID_CHARS, bytes, count, nullptr, 0);
  if (n <= 0) return false;
  wide.resize(static_cast<size_t>(n));
  return MultiByteToWideChar(cp932_page, MB_ERR_INVALID_CHARS, bytes, count, wide.data(), n) == n;
}

}  // namespace

bool to_cp932(const std::string& utf8, std::string& cp932) {
  if (utf8.empty()) {
    cp932.clear();
    return true;
  }
  const int count = static_cast<int>(utf8.size());
  const int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), count, nullptr, 0);
  if (n <= 0) return false;
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), count, wide.data(), n);
  BOOL defaulted = FALSE;
  const int bytes = WideCharToMultiByte(cp932_page, WC_NO_BEST_FIT_CHARS, wide.data(), n, nullptr,
                                        0, nullptr, &defaulted);
  if (bytes <= 0 || defaulted) return false;
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(cp932_page, WC_NO_BEST_FIT_CHARS, wide.data(), n, out.data(), bytes,
                      nullptr, &defaulted);
  if (defaulted) return false;
  cp932 = std::move(out);
  return true;
}

std::string from_cp932(const std::string& cp932) {
  std::wstring wide;
  if (wide_of_cp932(cp932.data(), static_cast<int>(cp932.size()), wide) || cp932.empty())
    return utf8_text(wide);
  // A damaged text: one character at a time, a lead byte with its trail byte where they make one.
  static const char replacement[] = "\xEF\xBF\xBD";
  std::string utf8;
  for (size_t at = 0; at < cp932.size();) {
    const auto byte = static_cast<unsigned char>(cp932[at]);
    if (byte < 0x80) {
      utf8 += cp932[at++];
      continue;
    }
    const int length = IsDBCSLeadByteEx(cp932_page, byte) && at + 1 < cp932.size() ? 2 : 1;
    if (wide_of_cp932(cp932.data() + at, length, wide)) {
      utf8 += utf8_text(wide);
      at += static_cast<size_t>(length);
    } else {
      utf8 += replacement;
      ++at;
    }
  }
  return utf8;
}
