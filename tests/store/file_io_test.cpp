// file_io: links at a name are never followed, exclusive creation refuses an existing name,
// created files get 0666 less the umask, and the seam fails the k-th call of each kind.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <string>

#include "store/file_io.h"
#include "store/file_io_seam.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"

namespace {

// Links and modes are POSIX matters (on Windows, making a symbolic link takes a privilege).
#ifndef _WIN32
TEST(FileIo, LinkAtTheNameIsNotFollowed) {
  TempDir dir;
  write_file("target", "keep");
  ASSERT_EQ(symlink("target", "name"), 0);
  for (IoMode mode : {IoMode::read, IoMode::write, IoMode::append, IoMode::create_new}) {
    FILE* f = io_open("name", mode);
    EXPECT_EQ(f, nullptr) << "mode " << static_cast<int>(mode);
    if (f != nullptr) io_close(f);
  }
  EXPECT_EQ(read_file("target"), "keep");
}

#endif

TEST(FileIo, CreateNewRefusesAnExistingName) {
  TempDir dir;
  write_file("taken", "old");
  EXPECT_EQ(io_open("taken", IoMode::create_new), nullptr);
  EXPECT_EQ(read_file("taken"), "old");
  FILE* f = io_open("fresh", IoMode::create_new);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(io_write(f, "new", 3));
  EXPECT_TRUE(io_close(f));
  EXPECT_EQ(read_file("fresh"), "new");
}

#ifndef _WIN32
TEST(FileIo, CreatedModeIsUsualLessUmask) {
  TempDir dir;
  const mode_t previous = umask(027);
  FILE* a = io_open("a", IoMode::write);
  FILE* b = io_open("b", IoMode::create_new);
  umask(previous);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  io_close(a);
  io_close(b);
  for (const char* name : {"a", "b"}) {
    struct stat st;
    ASSERT_EQ(stat(name, &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << name;
  }
}

#endif

TEST(FileIo, SeamFailsTheKthCallAndReadsAreAllOrNothing) {
  TempDir dir;
  seam_io_reset();
  write_file("data", "abcdef");
  FILE* f = io_open("data", IoMode::read);
  ASSERT_NE(f, nullptr);
  char buf[8] = {};
  seam_io_fail_at(IoOp::read, 2);
  EXPECT_TRUE(io_read(f, buf, 2));
  EXPECT_FALSE(io_read(f, buf, 2));  // the armed call
  EXPECT_TRUE(io_read(f, buf, 2));
  EXPECT_FALSE(io_read(f, buf, 8));  // end of file before 8 bytes
  EXPECT_TRUE(io_close(f));
  EXPECT_EQ(seam_io_counts().read, 4);
  seam_io_reset();
}

// A failed rename leaves both names as they were; a failed sync leaves the stream usable (it
// is closed as after any failure).
TEST(FileIo, SeamFailsRenamesAndSyncs) {
  TempDir dir;
  seam_io_reset();
  write_file("from", "new");
  write_file("to", "old");
  seam_io_fail_at(IoOp::rename, 1);
  errno = 0;
  EXPECT_FALSE(io_rename("from", "to"));
  EXPECT_EQ(errno, EIO);
  EXPECT_EQ(read_file("from"), "new");
  EXPECT_EQ(read_file("to"), "old");
  EXPECT_TRUE(io_rename("from", "to"));
  EXPECT_EQ(read_file("to"), "new");
  EXPECT_FALSE(file_exists("from"));
  FILE* f = io_open("synced", IoMode::write);
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(io_write(f, "abc", 3));
  seam_io_fail_at(IoOp::sync, 1);
  EXPECT_FALSE(io_sync(f));
  EXPECT_TRUE(io_sync(f));
  EXPECT_TRUE(io_close(f));
  EXPECT_EQ(read_file("synced"), "abc");
  EXPECT_EQ(seam_io_counts().rename, 2);
  EXPECT_EQ(seam_io_counts().sync, 2);
  seam_io_reset();
}

}  // namespace

// The positioned transfers under system calls that move fewer bytes than asked or are
// interrupted: each call goes on where the one before stopped, in the buffer and in the file.
TEST(FileIo, PositionedTransfersGoOnThroughShortAndInterruptedCalls) {
  const Watchdog watchdog(std::chrono::seconds(30));  // a transfer that never goes on hangs
  TempDir dir;
  std::string body(4099, '\0'), tail = "tail-13-bytes";
  for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>('a' + i * 7 % 26);
  const std::string whole = std::string(7, '\0') + body + tail;
  struct Case {
    IoHiccup kind;
    long every;
  } cases[] = {{IoHiccup::short_transfer, 1}, {IoHiccup::short_transfer, 3},
               {IoHiccup::interrupted, 2}, {IoHiccup::interrupted, 1 << 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE("every " + std::to_string(c.every) +
                 (c.kind == IoHiccup::interrupted ? " interrupted" : " short"));
    seam_io_reset();
    std::remove("data");
    const int fd = io_open_descriptor("data", true);
    ASSERT_GE(fd, 0);
    io_hiccup(IoOp::write, c.kind, c.every);
    EXPECT_TRUE(io_write_at(fd, body.data(), body.size(), 7, tail.data(), tail.size()));
    EXPECT_EQ(read_file("data"), whole);
    io_hiccup(IoOp::read, c.kind, c.every);
    std::string back(whole.size() - 12, '?');
    EXPECT_TRUE(io_read_at(fd, back.data(), back.size(), 12));
    EXPECT_EQ(back, whole.substr(12));
    EXPECT_FALSE(io_read_at(fd, back.data(), back.size(), 13));  // one byte past the end
    EXPECT_TRUE(io_close_descriptor(fd));
  }
  seam_io_reset();
}
