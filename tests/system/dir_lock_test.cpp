// DirLock: one holder per folder at a time, within a process as between processes; another
// folder is free; the lock goes with its holder.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/temp_dir.h"
#include "system/dir_lock.h"

namespace {

TEST(DirLock, OneHolderPerFolderAndTheLockGoesWithIt) {
  TempDir dir;
  std::filesystem::create_directory(std::filesystem::u8path("円周率"));
  EXPECT_FALSE(dir_lock_held());
  auto first = std::make_unique<DirLock>();
  ASSERT_TRUE(first->held());
  EXPECT_TRUE(dir_lock_held());
  {
    DirLock second;
    EXPECT_FALSE(second.held());
    EXPECT_EQ(second.failure(), DirLock::Failure::busy);
  }
  std::filesystem::current_path(std::filesystem::u8path("円周率"));
  {
    DirLock other_folder;
    EXPECT_TRUE(other_folder.held());
  }
  std::filesystem::current_path(dir.path());
  first.reset();
  EXPECT_FALSE(dir_lock_held());
  DirLock again;
  EXPECT_TRUE(again.held());
}

}  // namespace
