// The compute command end to end: full runs of the sizes up to 1,048,576 digits checked digit for
// digit against MPFR, and every way a run can end early.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "fastmul/rounding_margin.h"
#include "oracles/sha256_oracle.h"
#include "results/grouped_digits_seam.h"
#include "results/result_files.h"
#include "run/agm.h"
#include "run/agm_seam.h"
#include "run/commands.h"
#include "run/progress_model.h"
#include "run/run_buffers.h"
#include "run/run_buffers_seam.h"
#include "store/file_io.h"
#include "store/file_io_seam.h"
#include "store/scratch_store.h"
#include "support/environment.h"
#include "support/pi_digits.h"
#include "support/recording_toolkit.h"
#include "support/run_load.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"
#include "system/cp932.h"
#include "system/dir_lock.h"
#include "system/memory_status.h"
#include "system/memory_status_seam.h"
#include "system/stop_request.h"
#include "system/work_pool.h"
#include "text/elapsed.h"
#include "text/format_text.h"
#include "text/texts.h"

namespace {

constexpr time_t wall = 1'700'000'000;  // Tue Nov 14 22:13:20 2023 UTC
const char* const date = "Tue Nov 14 22:13:20 2023";
const MemoryStatus memory{8ull << 30, 4ull << 30};  // 8193 MB, 4097 MB in the memory line

// Dates in UTC, the memory status fixed, and the temporary directories on a memory file system
// where there is one: the runs rewrite their scratch files hundreds of times, and on a disk
// each truncating rewrite waits for the data to be flushed.
class Setting : public ::testing::Environment {
 public:
  void SetUp() override {
#ifndef _WIN32
    if (access("/dev/shm", W_OK) == 0 && getenv("TMPDIR") == nullptr) set_environment("TMPDIR", "/dev/shm");
#endif
    use_utc_dates();
    seam_memory_status(&memory);
  }
};
const auto* setting = ::testing::AddGlobalTestEnvironment(new Setting);

const char* const run_files[] = {"i1.dat", "i2.dat",  "i3.dat",     "i4.dat",        "i5.dat",
                                 "i6.dat", "pai.dat", "pi.dat.tmp", "kiroku.dat.tmp"};

// The names of the run's own transient files that exist now.
std::vector<std::string> leftovers() {
  std::vector<std::string> found;
  for (const char* name : run_files)
    if (file_exists(name)) found.push_back(name);
  return found;
}

std::string records_with(int k, int32_t value) {
  std::string s;
  for (int i = 0; i < 15; ++i) s += std::to_string(i == k ? value : -1) + "\n";
  return s;
}

// The log line of a run of digits decimals that took s seconds, in CP932.
std::string log_bytes(int32_t digits, int32_t s) {
  std::string bytes;
  EXPECT_TRUE(to_cp932(format_text("%9d桁を%4d時間 %02d分 %02d秒で計算しました。日時 %s\n", digits,
                                   s / 3600, s % 3600 / 60, s % 60, date),
                       bytes));
  return bytes;
}

// The decimals that "pi.dat" of size k holds: MPFR's, whose last eight are row k of the table.
std::string result_decimals(int k) {
  const std::string pi = mpfr_pi_decimals(16384L << k);
  char row[16];
  std::snprintf(row, sizeof row, "%04d%04d", final_word_table[k][0], final_word_table[k][1]);
  EXPECT_EQ(pi.substr(pi.size() - 8), row) << "row " << k;
  return pi;
}

void expect_one_warning(const RecordingToolkit& ui, const std::string& text) {
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].text, text);
  EXPECT_EQ(ui.boxes[0].caption, "円周率");
  EXPECT_EQ(ui.boxes[0].icon, BoxIcon::warning);
}

class FullRun : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(FullRun, WritesEveryDigitOfPiAndTheLogAndTheRecord) {
  const int k = GetParam();
  const int32_t digits = 16384 << k, loops = k + 11;
  TempDir dir;
  FakeClock clock(wall);
  RecordingToolkit ui(k);
  RunSummary summary;
  compute_command(ui, ui.index, &summary);

  ASSERT_EQ(ui.boxes.size(), 1u) << ui.boxes[0].text;
  EXPECT_EQ(ui.boxes[0].text, "計算が終了しました。");
  EXPECT_EQ(ui.boxes[0].caption, "円周率");
  EXPECT_EQ(ui.boxes[0].icon, BoxIcon::plain);

  // The memo: three start lines, the initial values, one line per pass, the result line and
  // the verified line; the clock moves one second per reading, so reading j + 1 after t0
  // reports pass j. (The line of a run on a busy machine may follow: not counted here.)
  std::erase_if(ui.memo, is_load_line);
  ASSERT_EQ(ui.memo.size(), static_cast<size_t>(3 + 1 + loops + 2));
  EXPECT_EQ(ui.memo[0],
            format_text("円周率を%d桁まで計算します。%d回のル－プとなります。", digits, loops));
  const int used_kb[] = {57, 113, 225, 449, 897, 1793, 3585};  // E = 14(n + 2) + 466 bytes
  EXPECT_EQ(ui.memo[1],
            format_text("物理メモリ=8193MB 空きメモリ=4097MB 使用メモリ=%dkB", used_kb[k]));
  EXPECT_EQ(ui.memo[2], std::string("計算開始日時：") + date + " ");
  EXPECT_EQ(ui.memo[3], "   0時間 00分 01秒  初期値の計算を終了しました。");
  for (int j = 1; j <= loops; ++j)
    EXPECT_EQ(ui.memo[3 + j],
              format_text("   0時間 00分 %02d秒  %2d回目のル－プを終了しました。", j + 1, j));
  const int32_t s = loops + 2;
  EXPECT_EQ(ui.memo[ui.memo.size() - 2],
            format_text("   0時間 00分 %02d秒  計算結果をpi.datに出力しました。", s));
  EXPECT_EQ(ui.memo.back(),
            format_text("   0時間 00分 %02d秒  全桁が既知の円周率と一致しました。", s));
  ASSERT_FALSE(ui.notices.empty());
  EXPECT_EQ(ui.notices.back().passes_done, loops);
  EXPECT_EQ(ui.notices.back().passes_total, loops);

  const std::string pi_dat = read_file("pi.dat");
  EXPECT_EQ(pi_dat, expected_layout(result_decimals(k)));
  if (k == 0) {
    EXPECT_EQ(pi_dat.size(), 18'043u);
  }
  EXPECT_EQ(read_file("pi.log"), log_bytes(digits, s));
  EXPECT_EQ(read_file("kiroku.dat"), records_with(k, s));
  EXPECT_EQ(leftovers(), std::vector<std::string>{});

  // The summary: the run's figures, the digest of what was written, the rounding margin (the
  // transform's error, never exactly nothing, far below the half unit that would be fatal).
  EXPECT_EQ(summary.k, k);
  EXPECT_EQ(summary.digits, digits);
  EXPECT_EQ(summary.passes, loops);
  EXPECT_EQ(summary.started, wall);
  EXPECT_EQ(summary.stored_seconds, s);
  EXPECT_EQ(summary.seconds, s);
  EXPECT_TRUE(summary.verified);
  EXPECT_EQ(summary.sha256, sha256_of(pi_dat));
  EXPECT_GT(summary.rounding_distance, 0.0);
  EXPECT_LT(summary.rounding_distance, 0.01);
  EXPECT_EQ(summary.previous_best, -1);
  EXPECT_TRUE(summary.new_record);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FullRun, ::testing::Range(0, 7));

TEST(Records, OnlyAFasterRunReplacesTheBestTime) {
  TempDir dir;
  const int32_t s = 13;  // eleven passes and three more readings of a one-second clock
  struct Run {
    int64_t step;  // seconds per clock reading: the run takes step · 13 seconds
    int32_t record;
  } runs[] = {{1, s}, {1, s}, {2, s}, {0, 0}};
  std::string log;
  for (const Run& r : runs) {
    FakeClock clock(wall, r.step);
    RecordingToolkit ui(0);
    compute_command(ui, ui.index);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].icon, BoxIcon::plain);
    EXPECT_EQ(read_file("kiroku.dat"), records_with(0, r.record)) << r.step;
    log += log_bytes(16384, static_cast<int32_t>(r.step * s));
    EXPECT_EQ(read_file("pi.log"), log);
  }
}

TEST(ComputeRefused, NoSizeChosen) {
  TempDir dir;
  write_file("kiroku.dat", "1\n2\n");  // damaged: repaired all the same, and kept aside
  RecordingToolkit ui(-1);
  ui.memo = {"kept"};
  compute_command(ui, ui.index);
  expect_one_warning(ui, "桁数を設定してください。");
  ASSERT_EQ(ui.memo.size(), 2u);  // the memo kept, and the one line on the damaged records
  EXPECT_EQ(ui.memo[0], "kept");
  EXPECT_EQ(ui.memo[1].rfind("kiroku.datが壊れていたためkiroku.dat.damaged-", 0), 0u) << ui.memo[1];
  EXPECT_EQ(read_file("kiroku.dat"), records_with(0, -1));
  RecordingToolkit too_big(15);
  compute_command(too_big, too_big.index);
  expect_one_warning(too_big, "桁数を設定してください。");
}

TEST(ComputeRefused, NotEnoughMemory) {
  // k = 9 needs E = 29,360,622 bytes: refused with 20 MiB less free, accepted with one byte more
  // (that run is then stopped by its first scratch file, after the start lines).
  const uint64_t e = 29'360'622;
  const MemoryStatus tight{8ull << 30, e - 20'971'520};
  const MemoryStatus enough{8ull << 30, e - 20'971'520 + 1};
  TempDir dir;
  FakeClock clock(wall);
  RecordingToolkit refused(9);
  refused.memo = {"kept"};
  seam_memory_status(&tight);
  compute_command(refused, refused.index);
  expect_one_warning(refused, "メモリが不足です。");
  EXPECT_EQ(refused.memo, std::vector<std::string>{"kept"});

  RecordingToolkit accepted(9);
  seam_memory_status(&enough);
  seam_io_reset();
  seam_io_fail_at(IoOp::open, 2);  // kiroku.dat is opened first
  compute_command(accepted, accepted.index);
  seam_io_reset();
  seam_memory_status(&memory);
  expect_one_warning(accepted, "i1.datに書き込めませんでした。" + seam_reason());
  ASSERT_EQ(accepted.memo.size(), 3u);
  EXPECT_EQ(accepted.memo[1], "物理メモリ=8193MB 空きメモリ=9MB 使用メモリ=29MB");
  EXPECT_EQ(leftovers(), std::vector<std::string>{});

  for (int which = 1; which <= 4; ++which) {  // num_a, num_b, num_c, work
    RecordingToolkit ui(0);
    seam_run_buffers_fail_at(which);
    compute_command(ui, ui.index);
    seam_run_buffers_fail_at(0);
    expect_one_warning(ui, "メモリが不足です。");
    EXPECT_TRUE(ui.memo.empty());
  }
}

// Without the memory for the second transform buffer a run does without it: the same pi.dat,
// on the two threads that would have used it.
TEST(ComputeMemory, WithoutTheSecondTransformBufferTheRunGivesTheSameDigits) {
  work_pool_set_threads(2);
  std::string with_second;
  for (int fail_at : {0, 5}) {
    SCOPED_TRACE(fail_at);
    TempDir dir;
    RecordingToolkit ui(1);
    seam_run_buffers_fail_at(fail_at);
    compute_command(ui, ui.index);
    seam_run_buffers_fail_at(0);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "計算が終了しました。");
    if (fail_at == 0) {
      with_second = read_file("pi.dat");
    } else {
      EXPECT_EQ(read_file("pi.dat"), with_second);
    }
  }
  work_pool_set_threads(0);
}

TEST(ComputeRefused, DirectoryHeldByAnotherRun) {
  TempDir dir;
  DirLock other;
  ASSERT_TRUE(other.held());
  RecordingToolkit ui(0);
  compute_command(ui, ui.index);
  expect_one_warning(ui, "このフォルダでは別の計算が実行中です。");
  EXPECT_FALSE(file_exists("kiroku.dat"));
  EXPECT_FALSE(file_exists("i1.dat"));
}

// A read-only directory, as the I/O seam makes it (a test run as root ignores permission bits):
// the first file the command would create fails, and the command ends there.
TEST(ComputeRefused, ReadOnlyDirectory) {
  struct Row {
    bool records_exist;
    std::string message;
  } rows[] = {{true, "i1.datに書き込めませんでした。" + seam_reason()},
              {false, "kiroku.datに書き込めませんでした。" + seam_reason()}};
  for (const Row& r : rows) {
    TempDir dir;
    FakeClock clock(wall);
    write_file("pi.dat", "old\n");
    if (r.records_exist) write_file("kiroku.dat", records_with(0, 99));
    RecordingToolkit ui(0);
    seam_io_reset();
    seam_io_fail_at(IoOp::open, 2);  // the first open reads kiroku.dat (or finds none)
    compute_command(ui, ui.index);
    seam_io_reset();
    expect_one_warning(ui, r.message);
    EXPECT_EQ(read_file("pi.dat"), "old\n");
    EXPECT_EQ(file_exists("kiroku.dat"), r.records_exist);
    EXPECT_FALSE(file_exists("pi.log"));
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
  }
}

TEST(ComputeFailed, NonConvergenceKeepsTheScratchFilesAndTheUserFiles) {
  const Watchdog watchdog(std::chrono::seconds(30));
  TempDir dir;
  FakeClock clock(wall);
  write_file("pi.dat", "old\n");
  write_file("pi.log", "old log\n");
  write_file("kiroku.dat", records_with(0, 99));
  RecordingToolkit ui(0);
  seam_agm_fault(3);
  compute_command(ui, ui.index);
  seam_agm_fault(0);
  expect_one_warning(ui, "計算結果が収束しませんでした。");
  ASSERT_EQ(ui.memo.size(), 3u + 1 + 2);  // start lines, initial values, passes 1 and 2
  EXPECT_EQ(ui.memo.back(), "   0時間 00分 03秒   2回目のル－プを終了しました。");
  EXPECT_EQ(leftovers(),
            (std::vector<std::string>{"i1.dat", "i2.dat", "i3.dat", "i4.dat", "i5.dat", "i6.dat"}));
  EXPECT_EQ(read_file("pi.dat"), "old\n");
  EXPECT_EQ(read_file("pi.log"), "old log\n");
  EXPECT_EQ(read_file("kiroku.dat"), records_with(0, 99));
}

// Digits that are not π's (one decimal changed as the result is written), and a product term
// half a unit from its integer: each is a failure that leaves every user file as it was.
TEST(ComputeFailed, UntrustedDigitsLeaveEveryFileAsItWas) {
  const Watchdog watchdog(std::chrono::seconds(30));
  // A toolkit that merges a rounding distance of one half once a pass is done, as if a product
  // had met it.
  class HalfUnitInThePasses : public RecordingToolkit {
   public:
    using RecordingToolkit::RecordingToolkit;
    void progress(const ProgressReport& report) override {
      RecordingToolkit::progress(report);
      if (report.passes_done >= 1) rounding_margin_merge(0.5);
    }
  };
  const struct {
    const char* what;
    int64_t fault_place;  // seam_grouped_digits_fault
    bool half_unit;
    const char* warning;
  } rows[] = {
      {"decimal 1 changed", 1, false, "計算結果が既知の円周率と一致しません。pi.datは元のままです。"},
      {"decimal 16,384 changed", 16384, false,
       "計算結果が既知の円周率と一致しません。pi.datは元のままです。"},
      {"a term half a unit off", 0, true, "計算精度が不足しました。pi.datは元のままです。"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    TempDir dir;
    FakeClock clock(wall);
    write_file("pi.dat", "old\n");
    write_file("pi.log", "old log\n");
    write_file("kiroku.dat", records_with(0, 99));
    RecordingToolkit plain(0);
    HalfUnitInThePasses half(0);
    RecordingToolkit& ui = row.half_unit ? half : plain;
    seam_grouped_digits_fault(row.fault_place);
    RunSummary summary;
    compute_command(ui, ui.index, &summary);
    seam_grouped_digits_fault(0);
    expect_one_warning(ui, row.warning);
    for (const std::string& line : ui.memo) EXPECT_EQ(line.find("pi.dat"), std::string::npos);
    EXPECT_FALSE(summary.verified);
    EXPECT_EQ(read_file("pi.dat"), "old\n");
    EXPECT_EQ(read_file("pi.log"), "old log\n");
    EXPECT_EQ(read_file("kiroku.dat"), records_with(0, 99));
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
  }
}

TEST(ComputeFailed, AScratchFailureWinsOverNonConvergence) {
  const Watchdog watchdog(std::chrono::seconds(30));
  // After pass 2 the next scratch read fails, and pass 3 would not converge: the I/O failure is
  // reported and the scratch files are removed.
  class FailingAfterPass2 : public RecordingToolkit {
   public:
    using RecordingToolkit::RecordingToolkit;
    void progress(const ProgressReport& report) override {
      const bool pass_2_done = report.passes_done == 2 && notices.back().passes_done == 1;
      RecordingToolkit::progress(report);
      if (pass_2_done) seam_io_fail_at(IoOp::read, 1);
    }
  };
  TempDir dir;
  FailingAfterPass2 ui(0);
  seam_io_reset();
  seam_agm_fault(3);
  compute_command(ui, ui.index);
  seam_agm_fault(0);
  seam_io_reset();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].icon, BoxIcon::warning);
  EXPECT_EQ(ui.boxes[0].text.rfind("作業ファイルi", 0), 0u) << ui.boxes[0].text;
  EXPECT_EQ(ui.memo.size(), 3u + 1 + 2);
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
  EXPECT_FALSE(file_exists("pi.dat"));
  EXPECT_FALSE(file_exists("pi.log"));
}

// A store that fails in the iteration: the warning names the scratch file and the system's reason.
TEST(ComputeFailed, AScratchWriteFailureTellsWhy) {
  const Watchdog watchdog(std::chrono::seconds(30));
  class FailingAfterPass1 : public RecordingToolkit {
   public:
    using RecordingToolkit::RecordingToolkit;
    void progress(const ProgressReport& report) override {
      const bool pass_1_done =
          report.passes_done == 1 && !notices.empty() && notices.back().passes_done == 0;
      RecordingToolkit::progress(report);
      if (pass_1_done) seam_io_fail_at(IoOp::write, 1);  // the next pass first stores C in i5.dat
    }
  };
  TempDir dir;
  FailingAfterPass1 ui(0);
  seam_io_reset();
  compute_command(ui, ui.index);
  seam_io_reset();
  expect_one_warning(ui, "作業ファイルi5.datの読み書きに失敗しました。" + seam_reason());
  EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// Every open, read, write and close of a run fails in turn (all of them near the start and the
// end of the run, where the user's files are handled, and a spread through the iteration): the
// run ends with a warning that names a file, leaves no file of its own behind, and each user
// file is either as it was or replaced whole in order (pi.dat, then pi.log, then kiroku.dat).
TEST(ComputeFailed, EveryFileOperationFailingLosesNothing) {
  const Watchdog watchdog(std::chrono::seconds(60));
  const std::string old_pi = "old\n", old_log = "old log\n", old_records = records_with(0, 99);
  const auto seed = [&] {
    write_file("pi.dat", old_pi);
    write_file("pi.log", old_log);
    write_file("kiroku.dat", old_records);
  };
  std::string new_pi;
  IoCounts total{};
  {
    TempDir dir;
    FakeClock clock(wall);
    RecordingToolkit ui(0);
    seed();
    seam_io_reset();
    compute_command(ui, ui.index);
    total = seam_io_counts();
    new_pi = read_file("pi.dat");
  }
  const std::string new_log = old_log + log_bytes(16384, 13);
  const struct {
    IoOp op;
    long count;
  } kinds[] = {{IoOp::open, total.open},
               {IoOp::read, total.read},
               {IoOp::write, total.write},
               {IoOp::close, total.close},
               {IoOp::sync, total.sync},
               {IoOp::rename, total.rename}};
  for (const auto& kind : kinds) {
    std::vector<long> picks;
    for (long i = 1; i <= kind.count; ++i)
      if (i <= 12 || i > kind.count - 12 || i % (kind.count / 16 + 1) == 0) picks.push_back(i);
    for (long i : picks) {
      SCOPED_TRACE(::testing::Message()
                   << "operation " << static_cast<int>(kind.op) << " number " << i);
      TempDir dir;
      FakeClock clock(wall);
      seed();
      RecordingToolkit ui(0);
      seam_io_reset();
      seam_io_fail_at(kind.op, i);
      compute_command(ui, ui.index);
      seam_io_reset();
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].icon, BoxIcon::warning);
      const std::string& text = ui.boxes[0].text;
      EXPECT_TRUE(text.find(".dat") != std::string::npos ||
                  text.find("pi.log") != std::string::npos)
          << text;
      EXPECT_EQ(leftovers(), std::vector<std::string>{});
      const std::string pi = read_file("pi.dat"), log = read_file("pi.log"),
                        records = read_file("kiroku.dat");
      EXPECT_TRUE(pi == old_pi || pi == new_pi);
      EXPECT_TRUE(log == old_log || (log == new_log && pi == new_pi));
      EXPECT_EQ(records, old_records) << "a run that failed stored its time";
    }
  }
}

// The progress reports of a real run: fractions that never go back and end at 1, passes that
// count up to the loops announced, an estimate from the first pass on, and each pass's start
// reported where the model puts it.
TEST(ComputeProgress, ReportsOfARun) {
  TempDir dir;
  RecordingToolkit ui(2);
  compute_command(ui, ui.index);
  ASSERT_EQ(ui.boxes.size(), 1u);
  ASSERT_GE(ui.notices.size(), 13u + 4);
  const ProgressModel model(2, 13);
  double before = -1;
  int passes = 0;
  for (const ProgressReport& r : ui.notices) {
    EXPECT_GE(r.fraction, before);
    EXPECT_LE(r.fraction, 1.0);
    EXPECT_GE(r.passes_done, passes);
    EXPECT_EQ(r.passes_total, 13);
    if (r.passes_done > 0) {
      EXPECT_GE(r.left, 0.0);
    }
    before = r.fraction;
    passes = r.passes_done;
  }
  EXPECT_EQ(ui.notices.front().fraction, 0.0);
  EXPECT_LT(ui.notices.front().left, 0.0);
  EXPECT_EQ(ui.notices.back().fraction, 1.0);
  EXPECT_EQ(ui.notices.back().left, 0.0);
  for (int j = 1; j <= 13; ++j) {
    const double start = model.fraction(j + 1, 0.0);
    EXPECT_TRUE(std::any_of(ui.notices.begin(), ui.notices.end(),
                            [&](const ProgressReport& r) { return r.fraction == start; }))
        << "pass " << j;
  }
}

// A stop requested at each report point of a run in turn: up to the report that pi.dat is
// written, the run ends with the stop line as its last memo line, no box, no file of its own
// left and the user's files byte for byte as they were; after that the stop comes too late and
// the run finishes as usual. Each time the next run, with the request withdrawn, is sound.
TEST(ComputeStopped, AtEveryReportPoint) {
  const Watchdog watchdog(std::chrono::seconds(30));
  class StoppingAt : public RecordingToolkit {
   public:
    StoppingAt(int index, size_t at) : RecordingToolkit(index), at_(at) {}
    void progress(const ProgressReport& report) override {
      RecordingToolkit::progress(report);
      if (notices.size() == at_) {
        stopped_at = report.fraction;
        request_run_stop();
      }
    }
    double stopped_at = -1;  // the fraction of the report at which the stop came, -1 if none

   private:
    size_t at_;
  };
  TempDir dir;
  const std::string old_pi = "old\n", old_log = "old log\n", old_records = records_with(0, 99);
  RecordingToolkit plain(0);
  compute_command(plain, plain.index);
  const std::string new_pi = read_file("pi.dat");
  // The reports from inside a stage depend on the clock, so their count may vary: go on until
  // a stop comes too late.
  for (size_t at = 1;; ++at) {
    SCOPED_TRACE(at);
    write_file("pi.dat", old_pi);
    write_file("pi.log", old_log);
    write_file("kiroku.dat", old_records);
    StoppingAt ui(0, at);
    compute_command(ui, ui.index);
    withdraw_run_stop();
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    if (ui.stopped_at < 0 || ui.stopped_at == 1.0) {  // after the report of the written pi.dat
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].text, "計算が終了しました。");
      EXPECT_EQ(read_file("pi.dat"), new_pi);
      EXPECT_GE(at, 4 + 11u);
      break;
    }
    EXPECT_TRUE(ui.boxes.empty());
    ASSERT_FALSE(ui.memo.empty());
    EXPECT_TRUE(ui.memo.back().ends_with("秒  計算を中止しました。")) << ui.memo.back();
    EXPECT_EQ(ui.memo.back().size(), elapsed_line(text::run_stopped, 0).size());
    EXPECT_EQ(read_file("pi.dat"), old_pi);
    EXPECT_EQ(read_file("pi.log"), old_log);
    EXPECT_EQ(read_file("kiroku.dat"), old_records);
  }
  RecordingToolkit again(0);
  compute_command(again, again.index);
  EXPECT_EQ(read_file("pi.dat"), new_pi);
}
