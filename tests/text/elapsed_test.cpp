// Elapsed-time texts: hours and two-character minutes and seconds, and the progress lines.
#include <gtest/gtest.h>

#include "text/elapsed.h"
#include "text/texts.h"

// Checks how format_elapsed splits whole seconds into hours and zero-padded minutes and seconds,
// elapsed_line's fixed-width progress lines, and how hundredths_text cuts rather than rounds.
TEST(FormatElapsed, SplitsIntoHoursAndTwoDigitMinutesAndSeconds) {
  // 3725 s is 1 h with 125 s left, which is 2 min and 5 s, hence 1, "02", "05".
  struct Row {
    int32_t s, hours;
    const char *minutes, *seconds;
  } rows[] = {
      {0, 0, "00", "00"},    {59, 0, "00", "59"},     {60, 0, "01", "00"},
      {3725, 1, "02", "05"}, {36000, 10, "00", "00"}, {35'999'999, 9999, "59", "59"},
      {-5, 0, "00", "00"},  // never from the monotonic clock; still well-formed
  };
  for (const Row& r : rows) {
    const ElapsedText t = format_elapsed(r.s);
    EXPECT_EQ(t.hours, r.hours) << r.s;
    EXPECT_STREQ(t.minutes, r.minutes) << r.s;
    EXPECT_STREQ(t.seconds, r.seconds) << r.s;
  }
}

TEST(FormatElapsed, ProgressLines) {
  // Hours are right-aligned in four columns, as "   1" and "  10" show.
  EXPECT_EQ(elapsed_line(text::initial_done, 3725),
            "   1時間 02分 05秒  初期値の計算を終了しました。");
  EXPECT_EQ(elapsed_line(text::pass_done, 36000, 7),
            "  10時間 00分 00秒   7回目のル－プを終了しました。");
  EXPECT_EQ(elapsed_line(text::result_written, 1),
            "   0時間 00分 01秒  計算結果をpi.datに出力しました。");
}

TEST(FormatElapsed, HundredthsAreCutLikeTheWholeSeconds) {
  const struct {
    double s;
    const char* text;
  } rows[] = {{0.537, "0.53"}, {0.29, "0.29"}, {0.0, "0.00"}, {-0.2, "0.00"}, {9.999, "9.99"},
              {59.996, "59.99"}, {12.5, "12.50"}};
  // Values are cut, not rounded: 9.999 gives 9.99 and 59.996 gives 59.99, while negatives give
  // 0.00.
  for (const auto& r : rows) EXPECT_EQ(hundredths_text(r.s), r.text) << r.s;
}
