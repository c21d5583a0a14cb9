// The choice of the language from the locale variables, as gettext programs make it.
#include <gtest/gtest.h>

#include "text/language.h"

TEST(Language, ChosenFromTheLocaleVariables) {
  const struct Row {
    const char *lc_all, *lc_messages, *lang, *language;
    Language expected;
  } rows[] = {
      {nullptr, nullptr, nullptr, nullptr, Language::c},  // no locale at all
      {"", "", "", "", Language::c},
      {nullptr, nullptr, "C", nullptr, Language::c},
      {nullptr, nullptr, "POSIX", nullptr, Language::c},
      {"C.UTF-8", nullptr, "ja_JP.UTF-8", nullptr, Language::c},  // LC_ALL comes first
      {nullptr, nullptr, "C", "ja", Language::c},  // LANGUAGE counts only beside a locale
      {nullptr, nullptr, "ja_JP.UTF-8", nullptr, Language::japanese},
      {nullptr, nullptr, "ja", nullptr, Language::japanese},
      {nullptr, nullptr, "ja_JP.eucJP", nullptr, Language::japanese},
      {"", "ja_JP.UTF-8", "en_US.UTF-8", nullptr, Language::japanese},  // empty is unset
      {nullptr, "C", "ja_JP.UTF-8", nullptr, Language::c},
      {nullptr, nullptr, "en_US.UTF-8", nullptr, Language::english},
      {nullptr, nullptr, "en_GB.UTF-8@euro", nullptr, Language::english},
      {nullptr, nullptr, "de_DE.UTF-8", nullptr, Language::english},  // any other: English
      {nullptr, nullptr, "jv_ID.UTF-8", nullptr, Language::english},
      {nullptr, nullptr, "de_DE.UTF-8", "fr:ja_JP:en", Language::japanese},
      {nullptr, nullptr, "ja_JP.UTF-8", "en_GB:ja", Language::english},
      {nullptr, nullptr, "ja_JP.UTF-8", "fr:de", Language::japanese},  // then the locale
  };
  for (const Row& r : rows) {
    EXPECT_EQ(language_for(r.lc_all, r.lc_messages, r.lang, r.language), r.expected)
        << (r.lc_all ? r.lc_all : "-") << " " << (r.lc_messages ? r.lc_messages : "-") << " "
        << (r.lang ? r.lang : "-") << " " << (r.language ? r.language : "-");
  }
}

TEST(Language, TextsStandAsWrittenBeforeAChoice) {
  const char text[] = "円周率";
  EXPECT_EQ(local_text(text), text);
  EXPECT_STREQ(local_text(""), "");
  EXPECT_STREQ(language_code(Language::japanese), "ja");
  EXPECT_STREQ(language_code(Language::english), "en");
  EXPECT_STREQ(language_code(Language::c), "");
}
