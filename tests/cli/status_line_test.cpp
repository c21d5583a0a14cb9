// The terminal's status line text: the share done, the time left counted down from the run's
// estimate, the elapsed time counted on, whole fields dropped to fit the terminal's width, the
// last line after a run, and the width of a text in columns.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "cli/status_line.h"

TEST(StatusLine, TextOfAReport) {
  const struct {
    ProgressReport report;
    double since;
    int width;
    const char* text;
  } rows[] = {
      {{0.37, 80, 190, 9, 19}, 0, 0,
       "kelvoru: 37%, left ~0:03:10, elapsed 0:01:20, pass 9 of 19, 4,194,304 digits"},
      // 1.5 s after the report: 81.5 s elapsed shows 81, 188.5 s left shows 189.
      {{0.37, 80, 190, 9, 19}, 1.5, 0,
       "kelvoru: 37%, left ~0:03:09, elapsed 0:01:21, pass 9 of 19, 4,194,304 digits"},
      // Past the estimate the time left stays at 0.
      {{0.99, 3599.2, 0.5, 19, 19}, 2, 0,
       "kelvoru: 99%, left ~0:00:00, elapsed 1:00:01, pass 19 of 19, 4,194,304 digits"},
      {{0.01, 0.4, -1, 0, 19}, 0.3, 0,
       "kelvoru: 1%, estimating the time left, elapsed 0:00:00, pass 0 of 19, 4,194,304 digits"},
      {{0.999, 36000, 0.2, 19, 19}, 0, 0,
       "kelvoru: 99%, left ~0:00:01, elapsed 10:00:00, pass 19 of 19, 4,194,304 digits"},
      {{1.0, 5, 0, 19, 19}, 0, 0,
       "kelvoru: 100%, left ~0:00:00, elapsed 0:00:05, pass 19 of 19, 4,194,304 digits"},
      // Whole fields dropped to a narrow terminal's width; none dropped when it fits exactly.
      {{0.37, 80, 190, 9, 19}, 0, 49, "kelvoru: 37%, left ~0:03:10, elapsed 0:01:20"},
      {{0.37, 80, 190, 9, 19}, 0, 76,
       "kelvoru: 37%, left ~0:03:10, elapsed 0:01:20, pass 9 of 19, 4,194,304 digits"},
      {{0.37, 80, 190, 9, 19}, 0, 75,
       "kelvoru: 37%, left ~0:03:10, elapsed 0:01:20, pass 9 of 19"},
      {{0.37, 80, 190, 9, 19}, 0, 29, "kelvoru: 37%, left ~0:03:10"},
      {{0.37, 80, 190, 9, 19}, 0, 12, "kelvoru: 37%"},
      {{0.37, 80, 190, 9, 19}, 0, 10, ""},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(status_text(4194304, r.report, r.since, r.width), r.text)
        << r.report.fraction << " " << r.since << " " << r.width;
  }
}

TEST(StatusLine, ARunOfASeriesSaysWhichItIs) {
  const ProgressReport report{0.37, 80, 190, 9, 19};
  EXPECT_EQ(status_text(4194304, report, 0, 0, {2, 4}),
            "kelvoru: 37%, size 2 of 4, left ~0:03:10, elapsed 0:01:20, pass 9 of 19, 4,194,304 digits");
  EXPECT_EQ(status_text(4194304, report, 0, 29, {2, 4}), "kelvoru: 37%, size 2 of 4");
  EXPECT_EQ(finished_status_text(2097152, 0.537, 18, 0, {4, 4}),
            "kelvoru: 100%, size 4 of 4, elapsed 0.53 s, pass 18 of 18, 2,097,152 digits");
}

TEST(StatusLine, LastLineGivesTheRunsTime) {
  const struct {
    double seconds;
    int width;
    const char* text;
  } rows[] = {
      {0.537, 0, "kelvoru: 100%, elapsed 0.53 s, pass 18 of 18, 2,097,152 digits"},
      {59.999, 0, "kelvoru: 100%, elapsed 59.99 s, pass 18 of 18, 2,097,152 digits"},
      {61.7, 0, "kelvoru: 100%, elapsed 0:01:01, pass 18 of 18, 2,097,152 digits"},
      {0.537, 39, "kelvoru: 100%, elapsed 0.53 s"},
  };
  for (const auto& r : rows)
    EXPECT_EQ(finished_status_text(2097152, r.seconds, 18, r.width), r.text) << r.seconds;
}

// The texts are UTF-8 whatever the locale's character set (Windows' C runtime has no UTF-8
// locale). Linux's wcwidth needs a UTF-8 locale, which the program sets (language_init).
TEST(StatusLine, ColumnsOfWideAndNarrowCharacters) {
  const char* const saved = setlocale(LC_CTYPE, nullptr);
  const std::string restore = saved != nullptr ? saved : "C";
  setlocale(LC_CTYPE, "C.UTF-8");  // none on Windows, where the columns need no locale
  EXPECT_EQ(display_columns("kelvoru: 37%"), 12);
  EXPECT_EQ(display_columns("、残り ~0:03:10"), 15);  // 、残り: three wide characters
  EXPECT_EQ(display_columns("é\xcc\x81x"), 2);        // é, a combining acute, x
  EXPECT_EQ(display_columns("\xe6\xae"), 2);          // a character cut short: a column a byte
  EXPECT_EQ(display_columns("\xff!"), 2);
  setlocale(LC_CTYPE, restore.c_str());
}
