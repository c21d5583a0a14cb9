// A run whose record cannot be stored (the records file is written last, after the log line)
// reports the failure and takes its log line back: the log keeps no line of a failed run, and a
// log that the run itself created goes again. In process, with the I/O seam failing the run's
// last open, that of "kiroku.dat.tmp".
#include <gtest/gtest.h>

#include <string>

#include "bignum/file_io.h"
#include "reliability_files.h"
#include "run/commands.h"
#include "run_support.h"
#include "support/temp_dir.h"

TEST(LogTakeBack, ARunWhoseRecordFailsLeavesNoLogLine) {
  const std::string records = [] {
    RecordSlots slots;
    slots.fill(-1);
    slots[0] = 99'999;
    return records_text(slots);
  }();
  long opens = 0;  // the opens of a whole run; the last one creates kiroku.dat.tmp
  {
    TempDir dir;
    write_file("kiroku.dat", records);
    RecordingToolkit ui(0);
    io_reset();
    compute_command(ui);
    opens = io_counts().open;
    ASSERT_EQ(ui.boxes.size(), 1u);
    ASSERT_EQ(ui.boxes[0].icon, BoxIcon::plain);
  }
  for (const bool had_log : {true, false}) {
    SCOPED_TRACE(had_log ? "with a log" : "without a log");
    TempDir dir;
    FakeClock clock(1'700'000'000);
    write_file("kiroku.dat", records);
    if (had_log) write_file("pi.log", "an older log line\n");
    RecordingToolkit ui(0);
    io_reset();
    io_fail_at(IoOp::open, opens);
    compute_command(ui);
    io_reset();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "kiroku.datに書き込めませんでした。" + seam_reason());
    EXPECT_EQ(ui.boxes[0].icon, BoxIcon::warning);
    EXPECT_EQ(read_file("kiroku.dat"), records);
    EXPECT_EQ(file_exists("pi.log"), had_log);
    if (had_log) {
      EXPECT_EQ(read_file("pi.log"), "an older log line\n");
    }
    EXPECT_EQ(read_file("pi.dat"), expected_result(0));  // written whole before the log
    EXPECT_EQ(transient_files("."), std::vector<std::string>{});
  }
}
