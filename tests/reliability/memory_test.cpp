// Memory, through kelvoru-cli: the memory test at its boundary, with the free memory the program
// reads from /proc/meminfo set by a file mounted over it (in this process's own mount namespace),
// and allocations that really fail, under an address-space limit.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <string>

#include "reliability/cli_process.h"
#include "reliability/small_mounts.h"
#include "reliability/work_dir_checks.h"
#include "support/temp_dir.h"

namespace {

constexpr rlim_t mib = 1 << 20;

}  // namespace

// Size 9 needs E = 14 · 2,097,154 + 466 = 29,360,622 bytes and is refused when E is not below
// the free memory F plus 20 MiB: F = 8,192 kB (8,388,608 bytes ≤ E − 20 MiB = 8,389,102) is
// refused, F = 8,193 kB is enough. The accepted run is then stopped by the disk check, which
// comes after the memory test: a 64 KiB disk cannot hold its 48 MB of scratch files.
TEST(Memory, RefusedAtTheBoundaryOfTheMemoryTest) {
  std::string why;
  if (!private_mounts(why)) GTEST_SKIP() << why;
  TempDir dir;
  const std::string work = dir.path() + "/disk";
  Tmpfs disk(work, 64 * 1024);
  ASSERT_TRUE(disk.mounted());
  struct Row {
    long free_kb;
    int status;
    const char* err;
  } rows[] = {
      {8192, 1, "円周率: メモリが不足です。\n"},
      {8193, 1, "円周率: ディスクの空き容量が不足です。必要な容量=48.1MB 空き容量=0.0MB\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.free_kb);
    const std::string fake = dir.path() + "/meminfo";
    write_file(fake, "MemTotal:       16777216 kB\nMemFree:          1000000 kB\nMemAvailable:   " +
                         std::to_string(r.free_kb) + " kB\n");
    if (::mount(fake.c_str(), "/proc/meminfo", nullptr, MS_BIND, nullptr) != 0)
      GTEST_SKIP() << "cannot mount over /proc/meminfo here";
    const Ended e = run_cli({{"compute", "9"}, work});
    ::umount2("/proc/meminfo", MNT_DETACH);
    EXPECT_EQ(e.status, r.status);
    EXPECT_EQ(e.err, r.err);
    EXPECT_EQ(e.out, "");  // both end before the start lines
    EXPECT_EQ(transient_files(work), std::vector<std::string>{});
  }
}

// Size 14 allocates 128 MiB three times (num_a, num_b, num_c), then 512 MiB (work). Under each
// limit one of them fails, in turn: the run ends with the memory warning before its start lines
// and leaves no file of its own; the user's files are as they were.
TEST(Memory, EachRunBufferFailingToAllocate) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under an address-space limit";
#endif
  TempDir dir;
  const UserFiles old{records_text([] {
                        RecordSlots s;
                        s.fill(-1);
                        s[14] = 86'400;
                        return s;
                      }()),
                      "3.\n\n1415926535\n", "an older log line\n"};
  for (const rlim_t limit : {96 * mib, 224 * mib, 352 * mib, 900 * mib}) {
    SCOPED_TRACE(limit / mib);
    seed_user_files(".", old);
    const Ended e = run_cli({{"compute", "14"}, ".", 022, false, limit});
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.err, "円周率: メモリが不足です。\n");
    EXPECT_EQ(e.out, "");
    EXPECT_EQ(user_files("."), old);
    EXPECT_EQ(transient_files("."), std::vector<std::string>{});
  }
}
