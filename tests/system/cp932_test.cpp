// CP932 both ways on every system: the Japanese texts of the log and the size labels to their
// bytes and back, a character with no CP932 form refused rather than replaced by a look-alike,
// and a damaged file read with U+FFFD for each byte that starts no character.
#include <gtest/gtest.h>

#include <string>

#include "system/cp932.h"

namespace {

TEST(Cp932, ConvertsBothWaysAndRefusesWhatItCannotHold) {
  struct Row {
    const char* utf8;
    bool converts;
    const char* cp932;
  } rows[] = {
      {"", true, ""},
      {"3.14 pi\n", true, "3.14 pi\n"},
      {"円周率", true, "\x89\x7e\x8e\xfc\x97\xa6"},
      {"計算しました。", true, "\x8c\x76\x8e\x5a\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81\x42"},
      {"ｱ", true, "\xb1"},        // half-width katakana: one byte
      {"ö", false, ""},           // no CP932 form; a best fit would write "o"
      {"\xF0\x9F\x98\x80", false, ""},  // outside the BMP
  };
  for (const Row& r : rows) {
    std::string bytes;
    EXPECT_EQ(to_cp932(r.utf8, bytes), r.converts) << r.utf8;
    if (!r.converts) continue;
    EXPECT_EQ(bytes, r.cp932) << r.utf8;
    EXPECT_EQ(from_cp932(bytes), r.utf8) << r.utf8;
  }
}

TEST(Cp932, DamagedBytesBecomeReplacementCharacters) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Row {
    std::string cp932, utf8;
  } rows[] = {
      {"\x82", fffd},                                   // a lead byte cut off at the end
      {"\x82 a", fffd + " a"},                          // a lead byte with no trail byte
      {"a\x82\xa0\x82", "a\xE3\x81\x82" + fffd},        // あ, then a cut one
      {std::string("x\0y", 3), std::string("x\0y", 3)}, // a NUL passes
  };
  for (const Row& r : rows) EXPECT_EQ(from_cp932(r.cp932), r.utf8);
}

}  // namespace
