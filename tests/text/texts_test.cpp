// The fixed texts: size labels, the explanation, the memo reset and the log line in CP932.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "results/result_files.h"
#include "run/commands.h"
#include "store/file_io.h"
#include "store/file_io_seam.h"
#include "support/environment.h"
#include "support/recording_toolkit.h"
#include "support/temp_dir.h"
#include "system/cp932.h"
#include "text/texts.h"

namespace {

std::string cp932(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(to_cp932(utf8, out)) << utf8;
  return out;
}

// The log line of the smallest size after one second, dated the epoch in UTC, as CP932 bytes
// (from an independent converter).
const std::string first_log_line =
    "    16384\x8c\x85\x82\xf0   0\x8e\x9e\x8a\xd4 00\x95\xaa 01\x95"
    "b\x82\xc5\x8c"
    "v\x8e"
    "Z\x82\xb5\x82\xdc\x82\xb5\x82\xbd\x81"
    "B\x93\xfa\x8e\x9e Thu Jan  1 00:00:01 1970\n";

class UtcZone : public ::testing::Environment {
 public:
  void SetUp() override {
    use_utc_dates();
  }
};
const auto* utc = ::testing::AddGlobalTestEnvironment(new UtcZone);

}  // namespace

TEST(Texts, SizeLabelsAreElevenCp932Bytes) {
  for (const char* label : text::size_labels) EXPECT_EQ(cp932(label).size(), 11u) << label;
}

TEST(Texts, ExplanationIsThirtyLinesWithAlignedTimeFields) {
  RecordingToolkit ui;
  ui.memo = {"before"};
  explain_command(ui);
  ASSERT_EQ(ui.memo.size(), 30u);
  EXPECT_EQ(ui.memo[0], "１．プログラムについて");
  EXPECT_EQ(ui.memo[29], "  責任を負いかねます。");
  for (int line = 13; line <= 27; ++line) {
    const std::string bytes = cp932(ui.memo[line - 1]);
    ASSERT_EQ(bytes.size(), 34u) << line;
    EXPECT_EQ(bytes.substr(15, 2), cp932("桁")) << line;  // the size field ends in column 17
    EXPECT_EQ(bytes.substr(32, 2), cp932("秒")) << line;  // the time field in column 34
  }
  std::string bytes;
  for (const std::string& line : ui.memo) EXPECT_TRUE(to_cp932(line, bytes)) << line;
}

TEST(Texts, MemoResetClearsAroundThirtyFiveBlankLines) {
  RecordingToolkit ui;
  ui.memo = {"x"};
  reset_memo(ui);
  EXPECT_TRUE(ui.memo.empty());
  EXPECT_EQ(ui.clears, 2);
  ASSERT_EQ(ui.added.size(), 35u);
  for (const std::string& line : ui.added) EXPECT_EQ(line, std::string(44, ' '));
}

TEST(LogLine, MinutesAndSecondsAlwaysTwoDigits) {
  const std::string date = "Thu Jan  1 00:00:01 1970\n";
  EXPECT_EQ(log_line(16384, 0, 7, 0, date),
            "    16384桁を   0時間 07分 00秒で計算しました。日時 " + date);
  EXPECT_EQ(log_line(268435456, 9999, 10, 59, date),
            "268435456桁を9999時間 10分 59秒で計算しました。日時 " + date);
  EXPECT_EQ(cp932(log_line(16384, 0, 0, 1, date)), first_log_line);
}

TEST(LogLine, AppendsCp932LinesAndNeverHalfALine) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(LogAppend().append(16384, 0, 0, 1, 1, error));
  ASSERT_TRUE(LogAppend().append(16384, 0, 0, 1, 1, error));
  EXPECT_EQ(read_file("pi.log"), first_log_line + first_log_line);

  for (IoOp op : {IoOp::open, IoOp::write, IoOp::close}) {
    seam_io_reset();
    seam_io_fail_at(op, 1);
    EXPECT_FALSE(LogAppend().append(16384, 0, 0, 1, 1, error));
    seam_io_reset();
    EXPECT_EQ(error, "pi.logに書き込めませんでした。" + seam_reason());
    EXPECT_EQ(read_file("pi.log"), first_log_line + first_log_line);
  }
}

// A line taken back leaves the log as it was, through the descriptor that appended (a file
// moved to the name meanwhile is not cut), and a log the append created goes again.
TEST(LogLine, TakenBackThroughTheDescriptorThatAppended) {
  TempDir dir;
  std::string error;
  {
    LogAppend log;
    ASSERT_TRUE(log.append(16384, 0, 0, 1, 1, error));
    log.take_back();
  }
  EXPECT_FALSE(file_exists("pi.log"));
  write_file("pi.log", "an older line\n");
  LogAppend log;
  ASSERT_TRUE(log.append(16384, 0, 0, 1, 1, error));
  ASSERT_EQ(::rename("pi.log", "moved.log"), 0);
  write_file("pi.log", "another file\n");
  log.take_back();
  EXPECT_EQ(read_file("moved.log"), "an older line\n");
  EXPECT_EQ(read_file("pi.log"), "another file\n");
}

#ifndef _WIN32  // FIFOs are POSIX's; the Windows build's links are tested in store/
// A hard link or a FIFO at the log's name is refused when opened, without waiting.
TEST(LogLine, RefusesAHardLinkAndAFifo) {
  TempDir dir;
  write_file("other", "someone else's file\n");
  ASSERT_EQ(::link("other", "pi.log"), 0);
  std::string error;
  EXPECT_FALSE(LogAppend().append(16384, 0, 0, 1, 1, error));
  EXPECT_EQ(error, "pi.logに書き込めませんでした。別のファイルへのリンクです。");
  EXPECT_EQ(read_file("other"), "someone else's file\n");
  ASSERT_EQ(::unlink("pi.log"), 0);
  ASSERT_EQ(::mkfifo("pi.log", 0644), 0);
  EXPECT_FALSE(LogAppend().append(16384, 0, 0, 1, 1, error));
}
#endif
