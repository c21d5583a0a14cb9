// A run whose last stage fails (the new records or the commit's mark cannot be written, or the
// log line cannot be appended: the last three opens of a run) reports the failure and leaves the
// user's three files as they were: the new digits are not put in place, the log keeps no line of
// a failed run, and no log is left where there was none. In process, with the I/O seam failing
// each of those opens.
#include <gtest/gtest.h>

#include <string>

#include "reliability/work_dir_checks.h"
#include "run/commands.h"
#include "store/file_io.h"
#include "store/file_io_seam.h"
#include "support/recording_toolkit.h"
#include "support/temp_dir.h"

TEST(LogTakeBack, ARunWhoseRecordFailsLeavesNoLogLine) {
  const std::string records = [] {
    RecordSlots slots;
    slots.fill(-1);
    slots[0] = 99'999;
    return records_text(slots);
  }();
  long opens = 0;  // the opens of a whole run: kiroku.dat.tmp, the commit's mark, then pi.log,
                   // come last
  {
    TempDir dir;
    write_file("kiroku.dat", records);
    RecordingToolkit ui(0);
    seam_io_reset();
    compute_command(ui, ui.index);
    opens = seam_io_counts().open;
    ASSERT_EQ(ui.boxes.size(), 1u);
    ASSERT_EQ(ui.boxes[0].icon, BoxIcon::plain);
  }
  const struct {
    long open;
    const char* message;
  } failing[] = {{opens - 2, "kiroku.datに書き込めませんでした。"},
                 {opens - 1, "kiroku.datに書き込めませんでした。"},
                 {opens, "pi.logに書き込めませんでした。"}};
  for (const auto& f : failing) {
    for (const bool had_log : {true, false}) {
      SCOPED_TRACE(std::string(f.message) + (had_log ? " with a log" : " without a log"));
      TempDir dir;
      FakeClock clock(1'700'000'000);
      write_file("kiroku.dat", records);
      write_file("pi.dat", "an older result\n");
      if (had_log) write_file("pi.log", "an older log line\n");
      RecordingToolkit ui(0);
      seam_io_reset();
      seam_io_fail_at(IoOp::open, f.open);
      compute_command(ui, ui.index);
      seam_io_reset();
      ASSERT_EQ(ui.boxes.size(), 1u);
      EXPECT_EQ(ui.boxes[0].text, f.message + seam_reason());
      EXPECT_EQ(ui.boxes[0].icon, BoxIcon::warning);
      EXPECT_EQ(read_file("kiroku.dat"), records);
      EXPECT_EQ(file_exists("pi.log"), had_log);
      if (had_log) {
        EXPECT_EQ(read_file("pi.log"), "an older log line\n");
      }
      EXPECT_EQ(read_file("pi.dat"), "an older result\n");
      EXPECT_EQ(transient_files("."), std::vector<std::string>{});
    }
  }
}
