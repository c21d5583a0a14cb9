// file_io on every system: bytes go to the disk as they are (no line-end translation), a rename
// replaces the file at the target, and names in Japanese work, for streams and for positioned
// descriptors alike.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "store/file_io.h"
#include "support/temp_dir.h"

namespace {

// Bytes that a text-mode file would change: line ends of both kinds, a lone CR, Ctrl-Z (the
// old end-of-file mark), a NUL, a byte above 127.
const std::string kAwkward("a\nb\r\nc\rd\x1a" "e\0f\xff\n", 14);

// The folders a run may work in: plain, Japanese, Japanese with a space.
const char* const kFolders[] = {".", "円周率", "計算 結果"};

TEST(FileIoFiles, StreamsWriteEveryByteAsItIs) {
  TempDir dir;
  for (const char* folder : kFolders) {
    std::filesystem::create_directories(std::filesystem::u8path(folder));
    const std::string name = std::string(folder) + "/円周率.dat";
    for (IoMode mode : {IoMode::write, IoMode::create_new, IoMode::append}) {
      io_remove(name.c_str());
      FILE* f = io_open(name.c_str(), mode);
      ASSERT_NE(f, nullptr) << name << " mode " << static_cast<int>(mode);
      EXPECT_TRUE(io_write(f, kAwkward.data(), kAwkward.size()));
      EXPECT_TRUE(io_sync(f));
      EXPECT_TRUE(io_close(f));
      EXPECT_EQ(std::filesystem::file_size(std::filesystem::u8path(name)), kAwkward.size());
      FILE* in = io_open(name.c_str(), IoMode::read);
      ASSERT_NE(in, nullptr);
      std::string back(kAwkward.size(), '?');
      EXPECT_TRUE(io_read(in, back.data(), back.size()));
      char more;
      EXPECT_FALSE(io_read(in, &more, 1));  // nothing after: no byte was added
      io_close(in);
      EXPECT_EQ(back, kAwkward) << name;
    }
  }
}

TEST(FileIoFiles, RenameReplacesTheTargetAndRemoveIsQuietWhenMissing) {
  TempDir dir;
  for (const char* folder : kFolders) {
    std::filesystem::create_directories(std::filesystem::u8path(folder));
    const std::string from = std::string(folder) + "/新.tmp";
    const std::string to = std::string(folder) + "/記録.dat";
    for (const char* old_text : {"old and longer", ""}) {
      write_file(to, old_text);
      write_file(from, "new");
      ASSERT_TRUE(io_rename(from.c_str(), to.c_str())) << to;
      EXPECT_EQ(read_file(to), "new");
      EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(from)));
    }
    EXPECT_TRUE(io_remove(to.c_str()));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(to)));
    EXPECT_TRUE(io_remove(to.c_str()));
  }
}

TEST(FileIoFiles, DescriptorsReadAndWriteAtOffsets) {
  TempDir dir;
  for (const char* folder : kFolders) {
    std::filesystem::create_directories(std::filesystem::u8path(folder));
    const std::string name = std::string(folder) + "/一時.dat";
    const int fd = io_create_descriptor(name.c_str());
    ASSERT_GE(fd, 0) << name;
    EXPECT_LT(io_create_descriptor(name.c_str()), 0);  // exclusive
    ASSERT_TRUE(io_reserve(fd, 1 << 16));
    // Two parts at an offset past a hole, then the front.
    EXPECT_TRUE(io_write_at(fd, kAwkward.data(), 5, 40000, kAwkward.data() + 5, 9));
    EXPECT_TRUE(io_write_at(fd, "head", 4, 0));
    std::string back(14, '?'), head(4, '?'), hole(8, '?');
    EXPECT_TRUE(io_read_at(fd, back.data(), back.size(), 40000));
    EXPECT_TRUE(io_read_at(fd, head.data(), head.size(), 0));
    EXPECT_TRUE(io_read_at(fd, hole.data(), hole.size(), 100));
    EXPECT_EQ(back, kAwkward);
    EXPECT_EQ(head, "head");
    EXPECT_EQ(hole, std::string(8, '\0'));
    EXPECT_FALSE(io_read_at(fd, back.data(), 2, (1 << 16) - 1));  // past the end
    ASSERT_TRUE(io_set_size(fd, 10));
    EXPECT_TRUE(io_close_descriptor(fd));
    EXPECT_EQ(std::filesystem::file_size(std::filesystem::u8path(name)), 10u);
  }
}

}  // namespace
