/*
 * Formats printf-style text into a std::string by measuring it first and writing it second. Counts
 * are written with or without thousands separators, depending on the current language.
 */
#include "text/format_text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "text/language.h"

std::string format_text(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list again;
  // vsnprintf consumes a va_list, so the second pass needs this copy.
  va_copy(again, args);
  const int length = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, again);
  va_end(again);
  return text;
}

std::string count_text(long long n) {
  return std::strcmp(language_current(), "en") == 0 ? with_commas(n) : std::to_string(n);
}

std::string with_commas(long long n) {
  const std::string digits = std::to_string(n);
  const size_t first = n < 0 ? 1 : 0;  // the minus sign
  std::string text = digits.substr(0, first);
  for (size_t i = first; i < digits.size(); ++i) {
    // A comma goes before each digit whose remaining count is a multiple of three: "-1234" becomes
    // "-1,234".
    if (i > first && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}
