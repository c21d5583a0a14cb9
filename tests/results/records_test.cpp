// The records file: its reading rules, load and repair, save, update, and the records view.
#include <gtest/gtest.h>

#include <string>

#include "results/records.h"
#include "run/commands.h"
#include "store/file_io.h"
#include "store/file_io_seam.h"
#include "support/recording_toolkit.h"
#include "support/temp_dir.h"
#include "system/dir_lock.h"
#include "text/texts.h"

namespace {

// count copies of value, each ended by a newline; lines(14, "7\r") thus makes CR LF lines.
std::string lines(int count, const char* value = "-1") {
  std::string s;
  for (int i = 0; i < count; ++i) s += std::string(value) + "\n";
  return s;
}

// What load_records writes for a missing or too short file, and what the records view leaves
// behind.
const std::string fifteen_minus_one = lines(15);

std::string numbered(int count) {  // "0\n1\n2\n…"
  std::string s;
  for (int i = 0; i < count; ++i) s += std::to_string(i) + "\n";
  return s;
}

}  // namespace

// parse_records returns whether the file is complete: fourteen lines already count, with slot 14
// then -1, and lines past fifteen are ignored. Valid values run from -1 to 35,999,999, and a plus
// sign is accepted. A bad value spoils only its own slot, which reads -1, while an incomplete file
// leaves even the checked slots of its valid lines at -1, as slot 5 of the nine-line file shows.
TEST(ParseRecords, TableOfFiles) {
  struct Row {
    const char* what;
    std::string data;
    bool complete;
    int slot;       // a slot to check
    int32_t value;  // its value
  } rows[] = {
      {"fifteen lines", numbered(15), true, 14, 14},
      {"no newline at the end", numbered(14) + "14", true, 14, 14},
      {"CR LF lines", "5\r\n" + lines(14, "7\r"), true, 0, 5},
      {"thirteen lines", numbered(13), false, 0, -1},
      {"ends in the middle", numbered(9) + "9", false, 5, -1},
      {"empty", "", false, 0, -1},
      {"blank lines only", "\n\n\n", false, 0, -1},
      {"fourteen lines: the last slot reads -1", numbered(14), true, 14, -1},
      {"lines beyond fifteen are ignored", numbered(20), true, 14, 14},
      {"above the range", "36000000\n" + numbered(14), true, 0, -1},
      {"below the range", "1\n-2\n" + numbered(13), true, 1, -1},
      {"largest valid", "35999999\n" + numbered(14), true, 0, 35'999'999},
      {"plus sign", "+5\n" + numbered(14), true, 0, 5},
      {"huge", "99999999999999999999\n" + numbered(14), true, 0, -1},
      // Values that a product or sum wrapping around 2^32 or 2^64 would bring back into the
      // valid range (and whose reading must not overflow on the way): each is out of range.
      {"2^64 + 1", "18446744073709551617\n" + numbered(14), true, 0, -1},
      {"2^64 + 60", "18446744073709551676\n" + numbered(14), true, 0, -1},
      {"2^65 + 7", "36893488147419103239\n" + numbered(14), true, 0, -1},
      {"-(2^64 - 1)", "-18446744073709551615\n" + numbered(14), true, 0, -1},
      {"2^63 + 5", "9223372036854775813\n" + numbered(14), true, 0, -1},
      {"2^32 + 1", "4294967297\n" + numbered(14), true, 0, -1},
      {"2^32 + 60 in the last slot", numbered(14) + "4294967356\n", true, 14, -1},
      {"not an integer: that slot only", "1\n2\nabc\n" + numbered(12), true, 2, -1},
      {"not an integer: reading goes on", "1\n2\nabc\n" + numbered(12), true, 3, 0},
      {"digits then letters", "12abc\n" + numbered(14), true, 0, -1},
      {"a lone sign", "-\n" + numbered(14), true, 0, -1},
      {"a word as the last token", numbered(14) + "x", true, 14, -1},
  };
  for (const Row& r : rows) {
    RecordSlots slots;
    // Prefilled with 99 so a slot the parser leaves untouched would show up instead of passing as
    // -1.
    slots.fill(99);
    EXPECT_EQ(parse_records(r.data.data(), r.data.size(), slots), r.complete) << r.what;
    EXPECT_EQ(slots[r.slot], r.value) << r.what;
  }
}

// A missing file is created and one with too few lines rewritten, both as fifteen -1 lines; a file
// with enough lines is kept as it is, its bad values reading -1.
TEST(LoadRecords, CreatesRepairsOrKeepsTheFile) {
  struct Row {
    const char* what;
    bool exists;
    std::string before;
    std::string after;
    int32_t slot1;
  } rows[] = {
      {"missing: created", false, "", fifteen_minus_one, -1},
      {"thirteen lines: rewritten", true, numbered(13), fifteen_minus_one, -1},
      {"bad value: read as -1, kept", true, "0\n36000000\n" + numbered(13),
       "0\n36000000\n" + numbered(13), -1},
      {"not an integer: kept", true, "0\nx\n" + numbered(13), "0\nx\n" + numbered(13), -1},
      {"no newline at the end: kept", true, numbered(14) + "14", numbered(14) + "14", 1},
  };
  for (const Row& r : rows) {
    TempDir dir;
    FakeClock clock(1'700'000'000);  // Tue Nov 14 22:13:20 2023 UTC
    if (r.exists) write_file("kiroku.dat", r.before);
    RecordSlots slots;
    std::string error, notice;
    EXPECT_TRUE(load_records(slots, error, notice)) << r.what;
    EXPECT_EQ(slots[1], r.slot1) << r.what;
    EXPECT_EQ(read_file("kiroku.dat"), r.after) << r.what;
    EXPECT_FALSE(file_exists("kiroku.dat.tmp")) << r.what;
    // A damaged file made anew is kept whole under its dated name, and the notice says where.
    const bool remade = r.exists && r.before != r.after;
    const std::string aside = "kiroku.dat.damaged-20231114T221320Z";
    EXPECT_EQ(file_exists(aside), remade) << r.what;
    if (remade) {
      EXPECT_EQ(read_file(aside), r.before) << r.what;
      EXPECT_EQ(notice, "kiroku.datが壊れていたため" + aside + "に移し、記録を作り直しました。");
    } else {
      EXPECT_EQ(notice, "") << r.what;
    }
  }
}

// Each row makes the seam fail one kind of call; read failures give a bare message while write
// failures add seam_reason(). Whatever fails, kiroku.dat keeps its presence and bytes, no
// temporary remains and every slot comes back -1.
TEST(LoadRecords, FailuresLeaveTheFileAsItWas) {
  struct Row {
    const char* what;
    bool exists;
    std::string before;
    IoOp op;
    long k;
    std::string message;
  } rows[] = {
      {"unreadable", true, numbered(15), IoOp::open, 1, "kiroku.datを読み込めませんでした。"},
      {"read fails", true, numbered(15), IoOp::read, 1, "kiroku.datを読み込めませんでした。"},
      {"close fails", true, numbered(15), IoOp::close, 1, "kiroku.datを読み込めませんでした。"},
      {"cannot create", false, "", IoOp::open, 2, "kiroku.datに書き込めませんでした。" + seam_reason()},
      {"create: write fails", false, "", IoOp::write, 1,
       "kiroku.datに書き込めませんでした。" + seam_reason()},
      {"create: close fails", false, "", IoOp::close, 1,
       "kiroku.datに書き込めませんでした。" + seam_reason()},
      {"repair: write fails", true, numbered(3), IoOp::write, 1,
       "kiroku.datに書き込めませんでした。" + seam_reason()},
  };
  for (const Row& r : rows) {
    TempDir dir;
    if (r.exists) write_file("kiroku.dat", r.before);
    seam_io_reset();
    seam_io_fail_at(r.op, r.k);
    RecordSlots slots;
    std::string error, notice;
    EXPECT_FALSE(load_records(slots, error, notice)) << r.what;
    // Reset right after the call so the injected failure cannot reach the checks below or the next
    // row.
    seam_io_reset();
    EXPECT_EQ(error, r.message) << r.what;
    EXPECT_EQ(file_exists("kiroku.dat"), r.exists) << r.what;
    if (r.exists) {
      EXPECT_EQ(read_file("kiroku.dat"), r.before) << r.what;
    }
    EXPECT_FALSE(file_exists("kiroku.dat.tmp")) << r.what;
    for (int32_t v : slots) EXPECT_EQ(v, -1) << r.what;
  }
}

// A stale temporary from a crash does not block the save, and a failure at the first open, write
// or close leaves kiroku.dat with its previous bytes and no temporary behind.
TEST(SaveRecords, ReplacesTheFileWholeOrNotAtAll) {
  TempDir dir;
  write_file("kiroku.dat", numbered(15));
  write_file("kiroku.dat.tmp", "stale");  // left by a crash
  RecordSlots slots;
  slots.fill(-1);
  slots[3] = 42;
  std::string error;
  ASSERT_TRUE(save_records(slots, error));
  // Slot 3 set, fifteen lines in all: three -1, then 42, then eleven -1.
  EXPECT_EQ(read_file("kiroku.dat"), lines(3) + "42\n" + lines(11));
  EXPECT_FALSE(file_exists("kiroku.dat.tmp"));

  const std::string saved = read_file("kiroku.dat");
  for (IoOp op : {IoOp::open, IoOp::write, IoOp::close}) {
    seam_io_reset();
    seam_io_fail_at(op, 1);
    // Changing slot 3 to 7 makes any save that got through visible as a different file.
    slots[3] = 7;
    EXPECT_FALSE(save_records(slots, error));
    seam_io_reset();
    EXPECT_EQ(error, "kiroku.datに書き込めませんでした。" + seam_reason());
    EXPECT_EQ(read_file("kiroku.dat"), saved);
    EXPECT_FALSE(file_exists("kiroku.dat.tmp"));
  }
}

// A time counts only when the slot is unset (-1) or the new time is strictly smaller; an equal
// time leaves the record alone, and slot 2 checks that no other size changes.
TEST(ImproveRecord, OnlyABetterTimeCounts) {
  struct Row {
    int32_t stored, s;
    bool improved;
  } rows[] = {{-1, 5, true}, {7, 5, true}, {5, 5, false}, {3, 5, false}, {-1, 40'000'000, true}};
  for (const Row& r : rows) {
    RecordSlots slots;
    slots.fill(-1);
    slots[2] = 11;  // another size's record stays
    slots[4] = r.stored;
    RecordSlots expected = slots;
    if (r.improved) expected[4] = r.s;
    EXPECT_EQ(improve_record(4, r.s, slots), r.improved) << r.stored << " " << r.s;
    EXPECT_EQ(slots, expected);
  }
}

// The view replaces the memo's old lines with fifteen, one per size label, and writes a missing
// file as fifteen -1 lines without any message box.
TEST(RecordsView, ListsEverySizeAndCreatesAMissingFile) {
  TempDir dir;
  RecordingToolkit ui;
  ui.memo = {"old line"};
  records_command(ui);
  ASSERT_EQ(ui.memo.size(), 15u);
  for (int k = 0; k < 15; ++k)
    EXPECT_EQ(ui.memo[k], std::string(text::size_labels[k]) + "  -- まだ未計算です。");
  EXPECT_GE(ui.clears, 2);
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(read_file("kiroku.dat"), fifteen_minus_one);

  // Fifteen lines: 1 second in slot 0; 35,999,999 seconds in slot 13, the largest value read,
  // shown as 9999 hours 59 minutes 59 seconds; and 36,000,000 in slot 14, out of range and shown
  // as not yet computed.
  write_file("kiroku.dat", "1\n" + lines(12) + "35999999\n36000000\n");
  records_command(ui);
  ASSERT_EQ(ui.memo.size(), 15u);
  EXPECT_EQ(ui.memo[0], "    1.6万桁   0時間 00分 01秒");
  EXPECT_EQ(ui.memo[13], "1億3421万桁9999時間 59分 59秒");
  EXPECT_EQ(ui.memo[14], "2億6843万桁  -- まだ未計算です。");
}

// While another run holds the directory the view only reads: what it shows is what a load
// would give, and creating or repairing the file is left to that run.
TEST(RecordsView, BesideARunThatHoldsTheDirectoryItOnlyReads) {
  const struct {
    const char* name;
    const char* file;  // nullptr: no kiroku.dat
    const char* first_line;
  } rows[] = {
      {"no file", nullptr, "    1.6万桁  -- まだ未計算です。"},
      {"thirteen lines", "1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n",
       "    1.6万桁  -- まだ未計算です。"},
      {"complete", "1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n",
       "    1.6万桁   0時間 00分 01秒"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    if (row.file != nullptr) write_file("kiroku.dat", row.file);
    // Held in this process for the whole row, so records_command finds the directory taken.
    DirLock other;
    ASSERT_TRUE(other.held());
    RecordingToolkit ui;
    records_command(ui);
    EXPECT_TRUE(ui.boxes.empty());
    ASSERT_EQ(ui.memo.size(), 15u);
    EXPECT_EQ(ui.memo[0], row.first_line);
    // A missing file stays missing and a short one unrepaired, while the thirteen-line file still
    // shows as not yet computed, as a load would read it.
    if (row.file == nullptr) {
      EXPECT_FALSE(file_exists("kiroku.dat"));
    } else {
      EXPECT_EQ(read_file("kiroku.dat"), row.file);
    }
  }
}
