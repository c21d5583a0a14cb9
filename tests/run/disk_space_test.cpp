// The disk figures of a run: the room a statvfs record leaves an ordinary user, and the
// warning of a run refused for want of it.
#include <gtest/gtest.h>

#include "run/disk_space.h"

// A file system with blocks kept for root (f_bfree > f_bavail, as ext4 keeps 5 %): only the
// available ones are the user's room, counted in fragments where the record gives their size.
TEST(DiskRoom, OnlyTheBlocksAnOrdinaryUserMayFill) {
  struct Row {
    const char* what;
    unsigned long bsize, frsize;
    fsblkcnt_t bfree, bavail;
    uint64_t free, block;
  } rows[] = {
      {"blocks kept for root", 4096, 4096, 1'000'000, 950'000, 950'000ull * 4096, 4096},
      {"fragments smaller than blocks", 65536, 1024, 5000, 3000, 3000ull * 1024, 1024},
      {"no fragment size", 8192, 0, 70, 7, 7 * 8192, 8192},
      {"none left to a user", 4096, 4096, 100, 0, 0, 4096},
      {"beyond 4 GiB", 4096, 4096, fsblkcnt_t{1} << 33, fsblkcnt_t{1} << 32, uint64_t{1} << 44, 4096},
  };
  for (const Row& r : rows) {
    struct statvfs fs {};
    fs.f_bsize = r.bsize;
    fs.f_frsize = r.frsize;
    fs.f_blocks = r.bfree * 2;
    fs.f_bfree = r.bfree;
    fs.f_bavail = r.bavail;
    const DiskRoom room = disk_room_of(fs);
    EXPECT_EQ(room.free, r.free) << r.what;
    EXPECT_EQ(room.block, r.block) << r.what;
  }
}

// The need of the smallest run on 4 KiB blocks beside a room that falls short of it, both in
// MB to one decimal: the need rounded up, the room down.
TEST(DiskRoom, WarningRoundsTheNeedUpAndTheRoomDown) {
  const uint64_t need = disk_need(16384, 4096);
  EXPECT_EQ(need % 4096, 0u);
  EXPECT_GE(need, disk_need(16384, 1));
  EXPECT_EQ(disk_warning(uint64_t{1} << 20, (uint64_t{1} << 20) - 1),
            "ディスクの空き容量が不足です。必要な容量=1.0MB 空き容量=0.9MB");
  EXPECT_EQ(disk_warning((uint64_t{1} << 20) + 1, 0),
            "ディスクの空き容量が不足です。必要な容量=1.1MB 空き容量=0.0MB");
}
