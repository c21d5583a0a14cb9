// A whole run whose scratch transfers meet short and interrupted system calls writes the same
// digits as a run that meets none: thousands of transfers, each of them going on where its
// last call stopped.
#include <gtest/gtest.h>

#include <string>

#include "run/commands.h"
#include "store/file_io.h"
#include "store/file_io_seam.h"
#include "support/recording_toolkit.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"

TEST(TransferHiccups, RunWithShortAndInterruptedScratchTransfersWritesTheSameDigits) {
  const Watchdog watchdog(std::chrono::seconds(30));  // a transfer that never goes on hangs
  TempDir dir;
  FakeClock clock(1'700'000'000);
  seam_io_reset();
  RecordingToolkit plain(0);
  compute_command(plain, plain.index);
  const std::string digits = read_file("pi.dat");
  ASSERT_EQ(digits.substr(0, 15), "3.\n\n1415926535 ");
  struct Case {
    const char* name;
    IoHiccup reads, writes;
  } cases[] = {{"short reads, interrupted writes", IoHiccup::short_transfer, IoHiccup::interrupted},
               {"interrupted reads, short writes", IoHiccup::interrupted, IoHiccup::short_transfer}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(std::remove("pi.dat"), 0);
    seam_io_reset();
    io_hiccup(IoOp::read, c.reads, c.reads == IoHiccup::interrupted ? 2 : 1);
    io_hiccup(IoOp::write, c.writes, c.writes == IoHiccup::interrupted ? 2 : 1);
    RecordingToolkit ui(0);
    compute_command(ui, ui.index);
    seam_io_reset();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "計算が終了しました。");
    EXPECT_TRUE(read_file("pi.dat") == digits);
  }
}
