// The kernel's small files read as a hostile container may plant them: a FIFO that no writer
// opens, a link to an endless device and an over-long file must neither hang nor run away.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "support/temp_dir.h"
#include "system/system_file.h"

TEST(SystemFile, ReadsRegularFilesToTheBoundAndRefusesEverythingElse) {
  TempDir dir;
  std::ofstream("cpu.max") << "50000 100000\nsecond line\n";
  std::ofstream("long") << std::string(100000, 'x');
  ASSERT_EQ(::mkfifo("fifo", 0600), 0);
  ASSERT_EQ(::symlink("/dev/zero", "zero"), 0);
  ASSERT_EQ(::mkdir("folder", 0700), 0);

  std::string text;
  EXPECT_TRUE(read_system_file("cpu.max", text));
  EXPECT_EQ(text, "50000 100000\nsecond line\n");
  EXPECT_EQ(system_file_line("cpu.max"), "50000 100000");
  EXPECT_TRUE(read_system_file("long", text, 4096));
  EXPECT_EQ(text.size(), 4096u);
  for (const char* odd : {"fifo", "zero", "folder", "missing"}) {
    EXPECT_FALSE(read_system_file(odd, text)) << odd;
    EXPECT_EQ(text, "") << odd;
    EXPECT_EQ(system_file_line(odd), "") << odd;
  }
}
