// The disk figures of a run: the room it needs, and the warning of a run refused for want of it.
#include <gtest/gtest.h>

#include "run/disk_space.h"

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
