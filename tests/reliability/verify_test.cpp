// verify on a file that moves under it (from the tracer, at the entry of its open): a file that
// grows, is rewritten in place or is replaced by another between the look at its name and the
// open is reported as changed, never judged by what the open found.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "reliability/cli_process.h"
#include "reliability/work_dir_checks.h"
#include "support/temp_dir.h"

TEST(Verify, AFileThatMovesBeforeItsOpenIsReportedAsChanged) {
  TempDir dir;
  const std::string pi = expected_result(0);
  const struct {
    const char* what;
    std::function<void()> move;
  } rows[] = {
      {"grows", [] {
         const int fd = open("pi.dat", O_WRONLY | O_APPEND);
         const std::string more(1 << 20, '1');
         ASSERT_EQ(write(fd, more.data(), more.size()), static_cast<ssize_t>(more.size()));
         close(fd);
       }},
      {"rewritten in place", [] {
         const int fd = open("pi.dat", O_WRONLY);
         ASSERT_EQ(pwrite(fd, "4", 1, 5), 1);
         close(fd);
       }},
      {"replaced", [&] {
         write_file("other.dat", pi);
         ASSERT_EQ(rename("other.dat", "pi.dat"), 0);
       }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    write_file("pi.dat", pi);
    bool moved = false;
    const Ended e = run_traced(Launch{{"verify"}}, [&](const SyscallEntry& call) {
      if (!moved && call.name == "pi.dat") {
        moved = true;
        usleep(20'000);  // the modification time moves on a coarse clock too
        r.move();
      }
      return Step::go_on;
    });
    EXPECT_TRUE(moved);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.err, "pi.dat: 読み込み中に変更されました\n");
    EXPECT_EQ(e.out, "");
  }
}
