// Scratch store: stored layouts, file sizes, overwrites, and the sticky failure state under
// missing and short files and under every open, write, read and close failing in turn.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <unistd.h>  // symlink
#endif

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bignum/spread.h"
#include "oracles/bignum_oracle.h"
#include "store/file_io.h"
#include "store/file_io_seam.h"
#include "store/scratch_store.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"

using namespace bignum_test;

namespace {

using Words = std::vector<int16_t>;

const std::string kPad(1024, '\0');

// Each test in a fresh directory, with the seam disarmed and no failure recorded.
class ScratchStore : public ::testing::Test {
 protected:
  void SetUp() override {
    seam_io_reset();
    scratch_clear_failure();
  }
  void TearDown() override {
    seam_io_reset();
    scratch_clear_failure();
  }
  TempDir dir_;
};

TEST_F(ScratchStore, NumberRoundTripLayoutAndSize) {
  const int32_t w = 3;
  Record x(Number{-1, -3, {9999, 0, 1234, 77, 88}});
  scratch_write(static_cast<int32_t>(big_bytes(w)), "i3.dat", &*x);
  EXPECT_FALSE(scratch_failed());
  // int32 −1, int32 −3, then three int16 words, all little-endian, then the pad.
  const std::string item("\xff\xff\xff\xff\xfd\xff\xff\xff\x0f\x27\x00\x00\xd2\x04", 14);
  EXPECT_EQ(read_file("i3.dat"), item + kPad);
  // Read back into a cleared record: the words after the first w stay zero.
  Record back(5);
  big_set_zero(5, kRadix, *back);
  scratch_read(static_cast<int32_t>(big_bytes(w)), "i3.dat", &*back);
  EXPECT_FALSE(scratch_failed());
  EXPECT_TRUE(holds(back, Number{-1, -3, {9999, 0, 1234, 0, 0}}));
}

TEST_F(ScratchStore, TransformRoundTripAndSize) {
  const int32_t len = 16;
  std::vector<double> t(len + 2 + 1);
  for (int32_t i = 0; i < len + 2; ++i) t[i] = 1.0 / (i + 1) - 7.5 * i;
  t[len + 2] = 42.0;  // guard
  const int32_t bytes = (len + 2) * 8;
  scratch_write(bytes, "i1.dat", t.data());
  EXPECT_EQ(read_file("i1.dat").size(), static_cast<size_t>(bytes + 1024));
  std::vector<double> back(len + 3, -1.0);
  scratch_read(bytes, "i1.dat", back.data());
  EXPECT_FALSE(scratch_failed());
  EXPECT_EQ(std::vector<double>(back.begin(), back.end() - 1),
            std::vector<double>(t.begin(), t.end() - 1));
  EXPECT_EQ(back[len + 2], -1.0);  // nothing written past the byte count
}

TEST_F(ScratchStore, ShorterItemReplacesLongerOne) {
  const std::string longer(5000, 'L'), shorter("short");
  scratch_write(static_cast<int32_t>(longer.size()), "i5.dat", longer.data());
  scratch_write(static_cast<int32_t>(shorter.size()), "i5.dat", shorter.data());
  EXPECT_EQ(read_file("i5.dat"), shorter + kPad);
  EXPECT_FALSE(scratch_failed());
}

// Files kept open through a run hold the same bytes after every write as files opened per
// call: longer, shorter and equal items in turn, over a stale longer file found at first use.
TEST_F(ScratchStore, FilesKeptOpenHoldTheSameBytes) {
  write_file("i2.dat", std::string(9000, 'x'));
  scratch_keep_open();
  for (const size_t size : {300u, 300u, 20u, 4000u, 3999u, 4000u, 0u, 70u}) {
    SCOPED_TRACE(size);
    const std::string item(size, static_cast<char>('a' + size % 26));
    scratch_write(static_cast<int32_t>(size), "i2.dat", item.data());
    EXPECT_EQ(read_file("i2.dat"), item + kPad);
    std::string back(size, '?');
    scratch_read(static_cast<int32_t>(size), "i2.dat", back.data());
    EXPECT_EQ(back, item);
  }
  // A name read first, and one removed behind the store's back: both keep working.
  write_file("i4.dat", "abcdef");
  char four[4];
  scratch_read(4, "i4.dat", four);
  EXPECT_EQ(std::string(four, 4), "abcd");
  scratch_write(2, "i4.dat", "zz");
  EXPECT_EQ(read_file("i4.dat"), "zz" + kPad);
  std::filesystem::remove("i2.dat");
  scratch_write(3, "i2.dat", "new");
  scratch_read(3, "i2.dat", four);
  EXPECT_EQ(std::string(four, 3), "new");
  const long opens = seam_io_counts().open;
  scratch_close_files();
  EXPECT_FALSE(scratch_failed());
  EXPECT_EQ(seam_io_counts().open, opens);
  // After closing, calls open and close per call again, and a failed close while the files
  // were kept open is recorded under its name.
  scratch_write(3, "i3.dat", "one");
  EXPECT_EQ(seam_io_counts().open, opens + 1);
  scratch_keep_open();
  scratch_write(3, "i3.dat", "two");
  seam_io_fail_at(IoOp::close, 1);
  scratch_close_files();
  EXPECT_TRUE(scratch_failed());
  EXPECT_STREQ(scratch_failure_file(), "i3.dat");
  EXPECT_EQ(read_file("i3.dat"), "two" + kPad);
}

// A file handed over with its room reserved keeps its length whatever the items: each goes over
// the room from its start, and a read past the item (and its pad) fails as a read past a
// file's end does.
TEST_F(ScratchStore, ReservedFilesKeepTheirRoom) {
  const int fd = io_create_descriptor("i3.dat");
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(io_reserve(fd, 8192));
  ASSERT_TRUE(scratch_hold("i3.dat", fd));
  const std::string longer(6000, 'L'), shorter("short");
  scratch_write(static_cast<int32_t>(longer.size()), "i3.dat", longer.data());
  scratch_write(static_cast<int32_t>(shorter.size()), "i3.dat", shorter.data());
  const std::string bytes = read_file("i3.dat");
  EXPECT_EQ(bytes.size(), 8192u);
  EXPECT_EQ(bytes.substr(0, shorter.size() + kPad.size()), shorter + kPad);
  std::string back(shorter.size(), '?');
  scratch_read(static_cast<int32_t>(back.size()), "i3.dat", back.data());
  EXPECT_EQ(back, shorter);
  EXPECT_FALSE(scratch_failed());
  std::string past(shorter.size() + kPad.size() + 1, '?');
  scratch_read(static_cast<int32_t>(past.size()), "i3.dat", past.data());
  EXPECT_TRUE(scratch_failed());
  EXPECT_STREQ(scratch_failure_file(), "i3.dat");
  scratch_close_files();
  EXPECT_EQ(read_file("i3.dat").size(), 8192u);
}

// Items and their pad go whole into the file and whole back when every system call moves
// fewer bytes than asked, or every other one is interrupted; on calls that open and close
// each time and on files kept open.
TEST_F(ScratchStore, ShortAndInterruptedTransfersKeepEveryByte) {
  const Watchdog watchdog(std::chrono::seconds(30));  // a transfer that never goes on hangs
  const std::string item = [] {
    std::string s(5003, '\0');
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>(i * 131 % 251);
    return s;
  }();
  for (const IoHiccup kind : {IoHiccup::short_transfer, IoHiccup::interrupted}) {
    for (const bool kept_open : {false, true}) {
      SCOPED_TRACE(std::string(kind == IoHiccup::interrupted ? "interrupted" : "short") +
                   (kept_open ? ", kept open" : ""));
      write_file("i1.dat", std::string(9000, 'x'));
      if (kept_open) scratch_keep_open();
      io_hiccup(IoOp::write, kind, kind == IoHiccup::interrupted ? 2 : 1);
      io_hiccup(IoOp::read, kind, kind == IoHiccup::interrupted ? 2 : 1);
      scratch_write(static_cast<int32_t>(item.size()), "i1.dat", item.data());
      EXPECT_EQ(read_file("i1.dat"), item + kPad);
      std::string back(item.size(), '?');
      scratch_read(static_cast<int32_t>(item.size()), "i1.dat", back.data());
      EXPECT_TRUE(back == item);
      if (kept_open) scratch_close_files();
      EXPECT_FALSE(scratch_failed());
      seam_io_reset();
    }
  }
}

TEST_F(ScratchStore, FirstFailureIsStickyUntilCleared) {
  EXPECT_STREQ(scratch_failure_file(), "");
  char block[16] = {};
  scratch_read(16, "i4.dat", block);  // missing file
  EXPECT_TRUE(scratch_failed());
  EXPECT_STREQ(scratch_failure_file(), "i4.dat");
  // Later calls still work, and a later failure does not replace the first record.
  scratch_write(16, "i6.dat", block);
  EXPECT_EQ(read_file("i6.dat").size(), 16u + 1024u);
  scratch_read(16, "i2.dat", block);
  scratch_set_failure("other");
  EXPECT_STREQ(scratch_failure_file(), "i4.dat");
  scratch_clear_failure();
  EXPECT_FALSE(scratch_failed());
  EXPECT_STREQ(scratch_failure_file(), "");
  scratch_set_failure("i1.dat");
  EXPECT_TRUE(scratch_failed());
  EXPECT_STREQ(scratch_failure_file(), "i1.dat");
}

TEST_F(ScratchStore, ShortFileAndNegativeCountFail) {
  write_file("i3.dat", "12345");
  char block[8];
  std::memset(block, 'g', sizeof block);
  scratch_read(6, "i3.dat", block);
  EXPECT_TRUE(scratch_failed());
  EXPECT_STREQ(scratch_failure_file(), "i3.dat");
  // The short item is not left half read: the six bytes are zero, nothing beyond is touched.
  EXPECT_EQ(std::string(block, 8), std::string(6, '\0') + "gg");
  scratch_clear_failure();
  scratch_write(-1, "i5.dat", block);
  EXPECT_TRUE(scratch_failed());
  EXPECT_FALSE(file_exists("i5.dat"));
}

// Symbolic links are a POSIX matter (on Windows, making one takes a privilege).
#ifndef _WIN32
TEST_F(ScratchStore, LinkAtTheNameIsNotFollowed) {
  write_file("target", "keep");
  ASSERT_EQ(symlink("target", "i1.dat"), 0);
  char block[4] = {1, 2, 3, 4};
  scratch_write(4, "i1.dat", block);
  EXPECT_TRUE(scratch_failed());
  EXPECT_EQ(read_file("target"), "keep");
}
#endif

// Makes the k-th call of op fail inside one store call, for every op and k that the call
// makes, and expects the failure recorded under the file's name.
void fail_each_call(const char* what, const std::function<void()>& call, const char* name) {
  seam_io_reset();
  call();
  ASSERT_FALSE(scratch_failed()) << what;
  const IoCounts counts = seam_io_counts();
  const long per_op[4] = {counts.open, counts.read, counts.write, counts.close};
  for (int op = 0; op < 4; ++op) {
    for (long k = 1; k <= per_op[op]; ++k) {
      scratch_clear_failure();
      seam_io_reset();
      seam_io_fail_at(static_cast<IoOp>(op), k);
      call();
      EXPECT_TRUE(scratch_failed()) << what << ": op " << op << " call " << k;
      EXPECT_STREQ(scratch_failure_file(), name) << what << ": op " << op << " call " << k;
    }
  }
  seam_io_reset();
  scratch_clear_failure();
}

TEST_F(ScratchStore, EveryFailingCallIsRecorded) {
  std::vector<char> block(300, 'b');
  const auto write = [&] { scratch_write(300, "i2.dat", block.data()); };
  const auto read = [&] { scratch_read(300, "i2.dat", block.data()); };
  write();
  const IoCounts counts = seam_io_counts();
  EXPECT_EQ(counts.open, 1);
  EXPECT_EQ(counts.write, 2);  // the item with its pad, then the cut after them
  EXPECT_EQ(counts.close, 1);
  fail_each_call("write", write, "i2.dat");
  fail_each_call("read", read, "i2.dat");
}

// A long read spread over threads: every byte lands where a whole read puts it, each part
// failing in turn fails the read with all bytes zero, and a short file fails it too.
TEST_F(ScratchStore, SpreadReadsGiveTheBytesOfOneRead) {
  // Items in threads of their own, the last part first.
  const BignumSpread threads = [](int count, void (*item)(void*, int), void* context) {
    std::vector<std::thread> run;
    for (int i = count - 1; i >= 0; --i) run.emplace_back(item, context, i);
    for (std::thread& t : run) t.join();
  };
  const int32_t bytes = (5 << 20) + 12345;  // five parts of 1 MiB and a bit
  std::vector<char> item(static_cast<size_t>(bytes));
  for (size_t i = 0; i < item.size(); ++i) item[i] = static_cast<char>(i * 7919 % 251);
  scratch_write(bytes, "i4.dat", item.data());
  bignum_set_spread(threads, 8);
  std::vector<char> back(item.size() + 1, 'g');
  seam_io_reset();
  scratch_read(bytes, "i4.dat", back.data());
  EXPECT_FALSE(scratch_failed());
  EXPECT_EQ(seam_io_counts().read, 5);
  EXPECT_TRUE(std::equal(item.begin(), item.end(), back.begin()));
  EXPECT_EQ(back.back(), 'g');
  for (long k = 1; k <= 5; ++k) {
    scratch_clear_failure();
    seam_io_reset();
    seam_io_fail_at(IoOp::read, k);
    std::fill(back.begin(), back.end(), 'g');
    scratch_read(bytes, "i4.dat", back.data());
    EXPECT_STREQ(scratch_failure_file(), "i4.dat") << k;
    EXPECT_TRUE(std::all_of(back.begin(), back.end() - 1, [](char c) { return c == 0; })) << k;
    EXPECT_EQ(back.back(), 'g');
  }
  seam_io_reset();
  scratch_clear_failure();
  scratch_read(bytes + 2048, "i4.dat", std::vector<char>(static_cast<size_t>(bytes) + 2048).data());
  EXPECT_STREQ(scratch_failure_file(), "i4.dat");
  bignum_set_spread(nullptr, 1);
}

}  // namespace
