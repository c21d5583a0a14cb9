// The room a statvfs record leaves an ordinary user.
#include <gtest/gtest.h>

#include "system/disk_room_posix.h"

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
