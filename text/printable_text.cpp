#include "text/printable_text.h"

#include <cstdio>

namespace {

constexpr char replacement[] = "\xEF\xBF\xBD";  // U+FFFD
constexpr char cut_mark[] = "\xE2\x80\xA6";     // U+2026 …

// The length of the valid UTF-8 sequence at text[at] (1 to 4), 0 when the bytes there are
// not one (a stray continuation byte, an overlong form, a surrogate, past U+10FFFF, cut short).
size_t sequence_length(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  size_t length;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  if (byte(at + 1) < low || byte(at + 1) > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
  return length;
}

}  // namespace

std::string printable_text(std::string_view text) {
  std::string shown;
  for (size_t at = 0; at < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[at]);
    const size_t length = sequence_length(text, at);
    std::string piece;
    if (length == 0) {
      piece = replacement;
    } else if (c < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      piece = escape;
    } else if (c == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
      piece = replacement;  // U+0080 … U+009F, the C1 controls
    } else {
      piece = std::string(text.substr(at, length));
    }
    if (shown.size() + piece.size() > printable_cap) {
      shown += cut_mark;
      break;
    }
    shown += piece;
    at += length == 0 ? 1 : length;
  }
  return shown;
}
