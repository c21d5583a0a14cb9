// The choice of the language from the locale variables, as gettext programs make it, among the
// build's languages (Japanese first, for the C and POSIX locales too; English for any other).
#include <gtest/gtest.h>

#include "text/language.h"

TEST(Language, ChosenFromTheLocaleVariables) {
  const struct Row {
    const char *lc_all, *lc_messages, *lang, *language;
    const char* expected;
  } rows[] = {
      {nullptr, nullptr, nullptr, nullptr, "ja"},  // no locale at all
      {"", "", "", "", "ja"},
      {nullptr, nullptr, "C", nullptr, "ja"},
      {nullptr, nullptr, "POSIX", nullptr, "ja"},
      {"C.UTF-8", nullptr, "en_US.UTF-8", nullptr, "ja"},  // LC_ALL comes first
      {nullptr, nullptr, "C", "en", "ja"},  // LANGUAGE counts only beside a locale
      {nullptr, nullptr, "ja_JP.UTF-8", nullptr, "ja"},
      {nullptr, nullptr, "ja", nullptr, "ja"},
      {nullptr, nullptr, "ja_JP.eucJP", nullptr, "ja"},
      {"", "ja_JP.UTF-8", "en_US.UTF-8", nullptr, "ja"},  // empty is unset
      {nullptr, "C", "en_US.UTF-8", nullptr, "ja"},
      {nullptr, nullptr, "en_US.UTF-8", nullptr, "en"},
      {nullptr, nullptr, "en_GB.UTF-8@euro", nullptr, "en"},
      {nullptr, nullptr, "de_DE.UTF-8", nullptr, "en"},  // any other: English
      {nullptr, nullptr, "jv_ID.UTF-8", nullptr, "en"},
      {nullptr, nullptr, "de_DE.UTF-8", "fr:ja_JP:en", "ja"},
      {nullptr, nullptr, "ja_JP.UTF-8", "en_GB:ja", "en"},
      {nullptr, nullptr, "ja_JP.UTF-8", "fr:de", "ja"},  // then the locale
  };
  for (const Row& r : rows) {
    EXPECT_STREQ(language_for(r.lc_all, r.lc_messages, r.lang, r.language), r.expected)
        << (r.lc_all ? r.lc_all : "-") << " " << (r.lc_messages ? r.lc_messages : "-") << " "
        << (r.lang ? r.lang : "-") << " " << (r.language ? r.language : "-");
  }
}

TEST(Language, TextsStandAsWrittenBeforeAChoice) {
  const char text[] = "円周率";
  EXPECT_EQ(local_text(text), text);
  EXPECT_STREQ(local_text(""), "");
  EXPECT_STREQ(language_current(), "");
}
