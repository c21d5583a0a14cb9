// The facts of a file on every system: its kind by name, the same identity, size and time by
// name and by open descriptor (verify's same-file check rests on it), a new identity once the
// name is replaced, and the exclusive calls that refuse a name that is taken.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "store/file_facts.h"
#include "store/file_io.h"
#include "support/temp_dir.h"

namespace {

// Writes the bytes to a new file in the current directory; an ASSERT failure here returns only
// from this helper, so the calling test carries on with the file missing.
void make_file(const char* name, const std::string& bytes) {
  FILE* f = io_open(name, IoMode::write);
  ASSERT_NE(f, nullptr) << name;
  ASSERT_TRUE(io_write(f, bytes.data(), bytes.size()));
  ASSERT_TRUE(io_close(f));
}

TEST(FileFacts, KindAndSizeByName) {
  TempDir dir;
  make_file("円周率.dat", "3.14159\n");
  std::filesystem::create_directory(std::filesystem::u8path("計算"));
  struct Row {
    const char* name;
    bool found;
    FileKind kind;
  } rows[] = {{"円周率.dat", true, FileKind::regular}, {"計算", true, FileKind::directory},
              {".", true, FileKind::directory}, {"missing", false, FileKind::other}};
  for (const Row& r : rows) {
    FileFacts facts;
    // Cleared first so that the ENOENT check sees what name_facts set, not a value left by an
    // earlier call.
    errno = 0;
    EXPECT_EQ(name_facts(r.name, facts), r.found) << r.name;
    if (!r.found) {
      EXPECT_EQ(errno, ENOENT) << r.name;
      continue;
    }
    EXPECT_EQ(facts.kind, r.kind) << r.name;
    EXPECT_TRUE(facts.own) << r.name;
    EXPECT_GE(facts.links, 1u) << r.name;
  }
  FileFacts file;
  ASSERT_TRUE(name_facts("円周率.dat", file));
  // "3.14159\n" is seven characters and a line end, so 8 bytes.
  EXPECT_EQ(file.size, 8);
  EXPECT_EQ(file.links, 1u);
}

TEST(FileFacts, SameIdentityByNameAndDescriptorNewOnceReplaced) {
  TempDir dir;
  make_file("pi.dat", "3.14\n");
  FileFacts by_name, by_descriptor;
  ASSERT_TRUE(followed_facts("pi.dat", by_name));
  const int fd = open_for_reading("pi.dat", true);
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(descriptor_facts(fd, by_descriptor));
  EXPECT_EQ(by_descriptor.device, by_name.device);
  EXPECT_EQ(by_descriptor.index, by_name.index);
  EXPECT_EQ(by_descriptor.size, by_name.size);
  EXPECT_EQ(by_descriptor.modified_ns, by_name.modified_ns);
  char bytes[16];
  // The file holds "3.14\n", 5 bytes, so the 16-byte buffer takes it all in one read and the next
  // read returns 0 at the end.
  EXPECT_EQ(read_some(fd, bytes, sizeof bytes), 5);
  EXPECT_EQ(read_some(fd, bytes, sizeof bytes), 0);
  close_descriptor(fd);

  // Replacing by rename puts a different file under the same name, so device and index as a pair
  // must differ, while the size follows the new 7 bytes of "3.1415\n".
  make_file("pi.dat.tmp", "3.1415\n");
  ASSERT_TRUE(io_rename("pi.dat.tmp", "pi.dat"));
  FileFacts replaced;
  ASSERT_TRUE(name_facts("pi.dat", replaced));
  EXPECT_FALSE(replaced.device == by_name.device && replaced.index == by_name.index);
  EXPECT_EQ(replaced.size, 7);
}

TEST(FileFacts, ExclusiveCallsRefuseATakenName) {
  TempDir dir;
  ASSERT_TRUE(make_empty_file("runs.db"));
  // Zeroed so that EEXIST can only come from the refused second creation.
  errno = 0;
  EXPECT_FALSE(make_empty_file("runs.db"));
  EXPECT_EQ(errno, EEXIST);

  make_file("from", "a");
  make_file("taken", "b");
  errno = 0;
  // The refused rename leaves "from" in place, which is why the next rename to "free" can still
  // move it, leaving one byte ("a") there.
  EXPECT_FALSE(rename_to_new_name("from", "taken"));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_TRUE(rename_to_new_name("from", "free"));
  FileFacts facts;
  EXPECT_FALSE(name_facts("from", facts));
  ASSERT_TRUE(name_facts("free", facts));
  EXPECT_EQ(facts.size, 1);
}

}  // namespace
