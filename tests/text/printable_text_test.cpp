// Texts from outside the program made printable: controls escaped, invalid UTF-8 replaced,
// long values cut at a character's end.
#include "text/printable_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(PrintableText, ControlsAndInvalidBytesNeverPassAndLongTextsAreCut) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Row {
    std::string in, out;
  } rows[] = {
      {"2026-12-16T14:03:35Z", "2026-12-16T14:03:35Z"},
      {"円周率 π", "円周率 π"},
      {"\x1b]0;t\x07\x1b[2J\x1b[31mYOUR DISK", "\\x1B]0;t\\x07\\x1B[2J\\x1B[31mYOUR DISK"},
      {"a\tb\nc\rd\x7f", "a\\x09b\\x0Ac\\x0Dd\\x7F"},
      {"\xC2\x9B" "2J", fffd + "2J"},                  // C1 CSI
      {"x\xFFy", "x" + fffd + "y"},                    // never a UTF-8 byte
      {"\xC0\xAF", fffd + fffd},                       // overlong '/'
      {"\xED\xA0\x80", fffd + fffd + fffd},            // a surrogate
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // past U+10FFFF
      {"\xE5\x86", fffd + fffd},                       // cut short
  };
  for (const Row& r : rows) EXPECT_EQ(printable_text(r.in), r.out) << r.in;

  const std::string kanji = "円";  // three bytes: the cap falls inside one
  std::string long_text;
  while (long_text.size() < 2 * printable_cap) long_text += kanji;
  const std::string cut = printable_text(long_text);
  ASSERT_LE(cut.size(), printable_cap + 3);
  EXPECT_EQ(cut.substr(cut.size() - 3), "…");
  EXPECT_EQ((cut.size() - 3) % kanji.size(), 0u);  // whole characters before the mark
  EXPECT_EQ(printable_text(std::string(printable_cap, 'a')), std::string(printable_cap, 'a'));
}
