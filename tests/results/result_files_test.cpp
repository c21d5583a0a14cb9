// The final-word table, "pai.dat" and its grouped copy "pi.dat".
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "oracles/sha256_oracle.h"
#include "oracles/table_rows.h"
#include "results/file_names.h"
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

// Where the rows of the tables of final words and of result digests are checked, each against
// π's decimals from an oracle that shares nothing with the program:
//   rows 0 … 9    here, against MPFR's decimals (up to 8,388,608 of them);
//   row 10        here, against the pi command's 16,777,216 decimals (about a minute of one
//                 core, most of this suite's time);
//   rows 11 … 14  in make check-large (tests/large/check_large.cpp), against the pi command's
//                 decimals: 33,554,432 of them take several minutes, 268,435,456 most of an hour.
constexpr int kMpfrRows = 9;     // the last row checked against MPFR's decimals
constexpr int kPiCommandRow = 10;

const std::string& mpfr_decimals() {
  static const std::string pi = mpfr_pi_decimals(table_row_decimals(kMpfrRows));
  return pi;
}

}  // namespace

// The rows of the table against MPFR's decimals at places 4n − 7 … 4n (row 7 among them).
TEST(FinalWordTable, RowsAreTheDecimalsOfPi) {
  for (int k = 0; k <= kMpfrRows; ++k) expect_final_words_row(k, mpfr_decimals());
}

// Each digest is the SHA-256 of MPFR's decimals of that size laid out by the tests' own writer;
// the length that the checker expects of each size is that file's too.
TEST(ResultDigestTable, RowsAreTheDigestsOfMpfrsDigitsLaidOut) {
  for (int k = 0; k <= kMpfrRows; ++k) expect_digest_row(k, mpfr_decimals());
  for (int k = 0; k < 15; ++k) EXPECT_EQ(std::strlen(result_sha256_table[k]), 64u) << "row " << k;
  EXPECT_EQ(result_file_bytes(14, 1), 295'547'441);
  EXPECT_EQ(result_file_bytes(0, 2), 18'225);
}

// Row 10 of both tables against the pi command (Debian package pi, which scripts/install-deps
// installs): a wrong word there would fail every run of 16,777,216 digits.
TEST(FinalWordAndDigestTables, RowTenIsThePiCommandsDecimals) {
  const std::string pi = pi_command_decimals(table_row_decimals(kPiCommandRow));
  ASSERT_FALSE(pi.empty()) << "the pi command (Debian package pi) did not give "
                           << table_row_decimals(kPiCommandRow) << " decimals";
  EXPECT_EQ(pi.substr(0, 1000), mpfr_pi_decimals(1000));
  expect_final_words_row(kPiCommandRow, pi);
  expect_digest_row(kPiCommandRow, pi);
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
      {"pi.dat sync fails", "3.14e0\n", IoOp::sync, 1,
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

// The commit, one call at a time: every open, write, sync, close and rename it makes fails in
// turn, and each row states the files that failure must leave. A run with a new record writes
// and syncs kiroku.dat.tmp, appends the pi.log line, then renames pi.dat.tmp and kiroku.dat.tmp;
// a run without one appends the line and renames pi.dat.tmp. Up to and including the rename of
// pi.dat nothing changes; once pi.dat is in place it cannot be taken back, so a failed rename of
// kiroku.dat keeps the new pi.dat but takes the log line back: the log never claims a run whose
// results were not all saved.
TEST(CommitResults, EachFailingCallLeavesTheFilesItsRowStates) {
  const auto records_text = [](const char* second) {
    std::string text = std::string("-1\n") + second + "\n";
    for (int i = 2; i < 15; ++i) text += "-1\n";
    return text;
  };
  const std::string old_records = records_text("99"), new_records = records_text("42");
  const std::string old_log = "an older line\n";
  RecordSlots old_slots;
  old_slots.fill(-1);
  old_slots[1] = 99;
  enum class Pi { old_one, new_one };
  struct Row {
    const char* call;
    IoOp op;
    long k;  // the k-th call of op in the commit
    const char* failed_file;
    Pi pi;
  };
  const struct Commit {
    const char* what;
    int32_t seconds;  // 42 beats the stored 99 seconds, 120 does not
    std::vector<Row> rows;
    IoCounts calls;  // every call the commit makes: one row each
  } commits[] = {
      {"a new record",
       42,
       {
           {"create kiroku.dat.tmp", IoOp::open, 1, "kiroku.dat", Pi::old_one},
           {"write kiroku.dat.tmp", IoOp::write, 1, "kiroku.dat", Pi::old_one},
           {"sync kiroku.dat.tmp", IoOp::sync, 1, "kiroku.dat", Pi::old_one},
           {"close kiroku.dat.tmp", IoOp::close, 1, "kiroku.dat", Pi::old_one},
           {"create the commit mark", IoOp::open, 2, "kiroku.dat", Pi::old_one},
           {"write the commit mark", IoOp::write, 2, "kiroku.dat", Pi::old_one},
           {"sync the commit mark", IoOp::sync, 2, "kiroku.dat", Pi::old_one},
           {"close the commit mark", IoOp::close, 2, "kiroku.dat", Pi::old_one},
           {"open pi.log", IoOp::open, 3, "pi.log", Pi::old_one},
           {"write the pi.log line", IoOp::write, 3, "pi.log", Pi::old_one},
           {"close pi.log", IoOp::close, 3, "pi.log", Pi::old_one},
           {"rename pi.dat.tmp to pi.dat", IoOp::rename, 1, "pi.dat", Pi::old_one},
           {"rename kiroku.dat.tmp to kiroku.dat", IoOp::rename, 2, "kiroku.dat", Pi::new_one},
       },
       {3, 0, 3, 3, 2, 2}},
      {"no new record",
       120,
       {
           {"open pi.log", IoOp::open, 1, "pi.log", Pi::old_one},
           {"write the pi.log line", IoOp::write, 1, "pi.log", Pi::old_one},
           {"close pi.log", IoOp::close, 1, "pi.log", Pi::old_one},
           {"rename pi.dat.tmp to pi.dat", IoOp::rename, 1, "pi.dat", Pi::old_one},
       },
       {1, 0, 1, 1, 1, 0}},
  };
  const auto seed = [&] {
    write_file("pi.dat", "old result\n");
    write_file("pi.log", old_log);
    write_file("kiroku.dat", old_records);
    write_file("pi.dat.tmp", "new result\n");
  };
  TempDir dir;
  for (const Commit& c : commits) {
    const RunResult run{1, 32768, c.seconds, 1};
    for (const Row& r : c.rows) {
      SCOPED_TRACE(std::string(c.what) + ": " + r.call);
      seed();
      RecordSlots slots = old_slots;
      seam_io_reset();
      seam_io_fail_at(r.op, r.k);
      std::string error;
      EXPECT_FALSE(commit_results(run, slots, error));
      seam_io_reset();
      EXPECT_EQ(error, std::string(r.failed_file) + "に書き込めませんでした。" + seam_reason());
      EXPECT_EQ(read_file("pi.dat"), r.pi == Pi::new_one ? "new result\n" : "old result\n");
      EXPECT_EQ(read_file("pi.log"), old_log);
      EXPECT_EQ(read_file("kiroku.dat"), old_records);
      EXPECT_EQ(slots, old_slots);
      EXPECT_FALSE(file_exists("pi.dat.tmp"));
      EXPECT_FALSE(file_exists("kiroku.dat.tmp"));
    EXPECT_FALSE(file_exists(file_name::commit_mark));
      EXPECT_FALSE(file_exists(file_name::commit_mark));
    }
    // With no fault the rows are every call the commit makes, and its files are all new.
    SCOPED_TRACE(c.what);
    seed();
    RecordSlots slots = old_slots;
    seam_io_reset();
    std::string error;
    ASSERT_TRUE(commit_results(run, slots, error)) << error;
    const IoCounts calls = seam_io_counts();
    EXPECT_EQ(calls.open, c.calls.open);
    EXPECT_EQ(calls.read, c.calls.read);
    EXPECT_EQ(calls.write, c.calls.write);
    EXPECT_EQ(calls.close, c.calls.close);
    EXPECT_EQ(calls.rename, c.calls.rename);
    EXPECT_EQ(calls.sync, c.calls.sync);
    EXPECT_EQ(static_cast<long>(c.rows.size()), calls.open + calls.read + calls.write +
                                                    calls.close + calls.rename + calls.sync);
    EXPECT_EQ(read_file("pi.dat"), "new result\n");
    EXPECT_EQ(read_file("pi.log").rfind(old_log, 0), 0u);
    EXPECT_GT(read_file("pi.log").size(), old_log.size());
    const bool record = c.seconds < old_slots[1];
    EXPECT_EQ(slots[1], record ? c.seconds : old_slots[1]);
    EXPECT_EQ(read_file("kiroku.dat"), record ? new_records : old_records);
    EXPECT_FALSE(file_exists("pi.dat.tmp"));
    EXPECT_FALSE(file_exists("kiroku.dat.tmp"));
    EXPECT_FALSE(file_exists(file_name::commit_mark));
  }
}
