// The final-word table, "pai.dat" and its grouped copy "pi.dat".
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "results/commit_results.h"
#include "results/result_check.h"
#include "results/result_files.h"
#include "store/file_io.h"
#include "store/file_io_seam.h"
#include "support/pi_digits.h"
#include "support/recording_toolkit.h"
#include "support/temp_dir.h"

namespace {

std::string some_decimals(size_t count) {
  std::string d;
  for (size_t i = 0; i < count; ++i) d += static_cast<char>('0' + (i * 7 + i / 13) % 10);
  return d;
}

// The tables of final words and of result digests are proved against MPFR's decimals for rows
// 0 … 9 (up to 8,388,608 decimals); rows 10 … 14 need up to 268,435,456 decimals, too many for
// the suite, and were checked against MPFR's digits (and the pi command's) by bench/digest_table.
constexpr int proved = 9;

const std::string& proved_decimals() {
  static const std::string pi = mpfr_pi_decimals(16384L << proved);
  return pi;
}

}  // namespace

// The rows of the table against MPFR's decimals at places 4n − 7 … 4n (row 7 among them).
TEST(FinalWordTable, RowsAreTheDecimalsOfPi) {
  const std::string& pi = proved_decimals();
  for (int k = 0; k <= proved; ++k) {
    const size_t places = size_t{16384} << k;
    char row[16];
    std::snprintf(row, sizeof row, "%04d%04d", final_word_table[k][0], final_word_table[k][1]);
    EXPECT_EQ(pi.substr(places - 8, 8), row) << "row " << k;
  }
}

// Each digest is the SHA-256 of MPFR's decimals of that size laid out by the tests' own writer;
// the length that the checker expects of each size is that file's too.
TEST(ResultDigestTable, RowsAreTheDigestsOfMpfrsDigitsLaidOut) {
  const std::string& pi = proved_decimals();
  for (int k = 0; k <= proved; ++k) {
    const std::string file = expected_layout(pi.substr(0, size_t{16384} << k));
    EXPECT_EQ(result_sha256_table[k], sha256_of(file)) << "row " << k;
    EXPECT_EQ(result_file_bytes(k, 1), static_cast<int64_t>(file.size())) << "row " << k;
  }
  for (int k = 0; k < 15; ++k) EXPECT_EQ(std::strlen(result_sha256_table[k]), 64u) << "row " << k;
  EXPECT_EQ(result_file_bytes(14, 1), 295'547'441);
  EXPECT_EQ(result_file_bytes(0, 2), 18'225);
}

TEST(FinalWordTable, SetsTheLastTwoWordsWrittenOut) {
  const int32_t count = 4096 + 2;
  std::vector<char> bytes(big_bytes(count));
  BigReal& x = *reinterpret_cast<BigReal*>(bytes.data());
  x.sign = 1;
  x.exponent = 0;
  for (int32_t i = 0; i < count; ++i) x.words[i] = static_cast<int16_t>(i % 10000);
  set_final_words(count, 0, x);
  EXPECT_EQ(x.words[4095], 3583);
  EXPECT_EQ(x.words[4096], 8758);
  EXPECT_EQ(x.words[4094], 4094);
  EXPECT_EQ(x.words[4097], 4097);
  EXPECT_EQ(x.sign, 1);
  EXPECT_EQ(x.exponent, 0);
}

TEST(GroupedDigits, LayoutOfLinesAndBlocks) {
  for (size_t count : {3u, 84u, 1234u, 16384u}) {
    TempDir dir;
    const std::string decimals = some_decimals(count);
    std::string error;
    ASSERT_TRUE(write_number_text(("3." + decimals + "e0").c_str(), error));
    EXPECT_EQ(read_file("pai.dat"), "3." + decimals + "e0\n");
    const std::string layout = expected_layout(decimals);
    std::string digest;
    ASSERT_TRUE(write_grouped_digits(sha256_of(layout).c_str(), digest, error)) << error;
    EXPECT_EQ(read_file("pi.dat.tmp"), layout) << count;
    EXPECT_EQ(digest, sha256_of(layout)) << count;
    EXPECT_FALSE(file_exists("pai.dat"));
    EXPECT_FALSE(file_exists("pi.dat"));
  }
}

TEST(GroupedDigits, SmallestSizeIs18043Bytes) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(write_number_text(("3." + some_decimals(16384) + "e0").c_str(), error));
  std::string digest;
  ASSERT_TRUE(write_grouped_digits(sha256_of(expected_layout(some_decimals(16384))).c_str(),
                                   digest, error));
  EXPECT_EQ(read_file("pi.dat.tmp").size(), 18'043u);
}

TEST(GroupedDigits, FailuresKeepTheOldResult) {
  struct Row {
    const char* what;
    std::string text;  // content of pai.dat
    IoOp op;
    long k;  // 0: no injected fault
    std::string message;
  } rows[] = {
      {"digits other than the expected", "3.15e0\n", IoOp::open, 0,
       "計算結果が既知の円周率と一致しません。pi.datは元のままです。"},
      {"no letter e", "3.14159265358979\n", IoOp::open, 0, "pai.datの内容が途中で終わっています。"},
      {"pai.dat cannot be opened", "3.14e0\n", IoOp::open, 1, "pai.datを読み込めませんでした。"},
      {"pi.dat cannot be created", "3.14e0\n", IoOp::open, 2,
       "pi.datに書き込めませんでした。" + seam_reason()},
      {"pai.dat read fails", "3.14e0\n", IoOp::read, 1, "pai.datを読み込めませんでした。"},
      {"pi.dat write fails", "3.14e0\n", IoOp::write, 1,
       "pi.datに書き込めませんでした。" + seam_reason()},
      {"pai.dat close fails", "3.14e0\n", IoOp::close, 1, "pai.datを読み込めませんでした。"},
      {"pi.dat close fails", "3.14e0\n", IoOp::close, 2,
       "pi.datに書き込めませんでした。" + seam_reason()},
  };
  for (const Row& r : rows) {
    TempDir dir;
    write_file("pi.dat", "old result\n");
    write_file("pai.dat", r.text);
    seam_io_reset();
    seam_io_fail_at(r.op, r.k);
    std::string error, digest;
    const std::string expected = sha256_of("3.\n\n14\n");
    EXPECT_FALSE(write_grouped_digits(expected.c_str(), digest, error)) << r.what;
    seam_io_reset();
    EXPECT_EQ(error, r.message) << r.what;
    EXPECT_EQ(read_file("pi.dat"), "old result\n") << r.what;
    EXPECT_FALSE(file_exists("pai.dat")) << r.what;
    EXPECT_FALSE(file_exists("pi.dat.tmp")) << r.what;
  }
}

TEST(NumberText, FailuresLeaveNoFile) {
  for (IoOp op : {IoOp::open, IoOp::write, IoOp::close}) {
    TempDir dir;
    seam_io_reset();
    seam_io_fail_at(op, 1);
    std::string error;
    EXPECT_FALSE(write_number_text("3.14e0", error));
    seam_io_reset();
    EXPECT_EQ(error, "pai.datに書き込めませんでした。" + seam_reason());
    EXPECT_FALSE(file_exists("pai.dat"));
  }
}

// The commit puts the grouped digits, the log line and the improved record in place together:
// each open, write and close it makes failing in turn leaves the three files as they were and
// no temporary file; with no fault they are all new.
TEST(CommitResults, AllThreeFilesNewOrAllAsTheyWere) {
  const std::string old_records = std::string("-1\n") + "99\n" + [] {
    std::string rest;
    for (int i = 2; i < 15; ++i) rest += "-1\n";
    return rest;
  }();
  const auto seed = [&] {
    write_file("pi.dat", "old result\n");
    write_file("pi.log", "an older line\n");
    write_file("kiroku.dat", old_records);
    write_file("pi.dat.tmp", "new result\n");
  };
  const auto expect_old = [&](const std::string& what) {
    EXPECT_EQ(read_file("pi.dat"), "old result\n") << what;
    EXPECT_EQ(read_file("pi.log"), "an older line\n") << what;
    EXPECT_EQ(read_file("kiroku.dat"), old_records) << what;
    EXPECT_FALSE(file_exists("pi.dat.tmp")) << what;
    EXPECT_FALSE(file_exists("kiroku.dat.tmp")) << what;
  };
  TempDir dir;
  RecordSlots slots;
  slots.fill(-1);
  slots[1] = 99;
  const RunResult run{1, 32768, 42, 1};
  for (IoOp op : {IoOp::open, IoOp::write, IoOp::close}) {
    for (long k = 1;; ++k) {
      const std::string what = std::to_string(static_cast<int>(op)) + " #" + std::to_string(k);
      seed();
      RecordSlots kept = slots;
      seam_io_reset();
      seam_io_fail_at(op, k);
      std::string error;
      const bool committed = commit_results(run, kept, error);
      seam_io_reset();
      if (committed) {
        EXPECT_GT(k, 1) << what;
        break;
      }
      expect_old(what);
      EXPECT_EQ(kept, slots) << what;
      EXPECT_FALSE(error.empty()) << what;
    }
  }
  seed();
  std::string error;
  ASSERT_TRUE(commit_results(run, slots, error)) << error;
  EXPECT_EQ(read_file("pi.dat"), "new result\n");
  EXPECT_EQ(read_file("pi.log").rfind("an older line\n", 0), 0u);
  EXPECT_GT(read_file("pi.log").size(), std::string("an older line\n").size());
  EXPECT_EQ(slots[1], 42);
  EXPECT_EQ(read_file("kiroku.dat").substr(0, 6), "-1\n42\n");
  EXPECT_FALSE(file_exists("pi.dat.tmp"));
  EXPECT_FALSE(file_exists("kiroku.dat.tmp"));
}
