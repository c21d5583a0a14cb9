/*
 * Converts between UTF-8 and CP932 with iconv, opening a new converter on each call. Encoding
 * fails on any input it cannot convert completely. Decoding turns each undecodable byte into
 * U+FFFD and carries on after it.
 */
#include "system/cp932.h"

#include <iconv.h>

#include <cerrno>

bool to_cp932(const std::string& utf8, std::string& cp932) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  // A CP932 character never takes more bytes than its UTF-8 form.
  std::string out(utf8.size(), '\0');
  char* in_at = const_cast<char*>(utf8.data());
  size_t in_left = utf8.size();
  char* out_at = out.data();
  size_t out_left = out.size();
  const bool ok =
      iconv(cd, &in_at, &in_left, &out_at, &out_left) != static_cast<size_t>(-1) && in_left == 0;
  iconv_close(cd);
  if (!ok) return false;
  // Trims the unused tail of the buffer, which was sized to the input.
  out.resize(out.size() - out_left);
  cp932 = std::move(out);
  return true;
}

std::string from_cp932(const std::string& cp932) {
  static const char replacement[] = "\xEF\xBF\xBD";
  std::string utf8;
  iconv_t cd = iconv_open("UTF-8", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    // Without a converter, ASCII bytes pass through unchanged and every other byte becomes U+FFFD.
    for (char c : cp932) utf8 += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : replacement;
    return utf8;
  }
  char* in_at = const_cast<char*>(cp932.data());
  size_t in_left = cp932.size();
  char buffer[4096];
  while (in_left > 0) {
    char* out_at = buffer;
    size_t out_left = sizeof buffer;
    const size_t done = iconv(cd, &in_at, &in_left, &out_at, &out_left);
    // Output already produced is kept before any error is looked at, so the text before a bad byte
    // survives.
    utf8.append(buffer, sizeof buffer - out_left);
    // E2BIG only means the 4096-byte buffer is full, so the loop drains it and goes on.
    if (done == static_cast<size_t>(-1) && errno != E2BIG) {
      // EILSEQ, or EINVAL for a character cut off at the end: one byte given up.
      utf8 += replacement;
      ++in_at;
      --in_left;
      // Resets the converter's shift state before conversion resumes after the skipped byte.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
  }
  iconv_close(cd);
  return utf8;
}
