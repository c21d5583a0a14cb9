// Full and read-only disks, for real: kelvoru-cli runs in a small tmpfs that is full before the
// run (leaving just too little room for the scratch files, which the run's disk check refuses)
// or is filled to the last page at the moment the run creates each of its files (the run is
// stopped there under ptrace), or is mounted read-only. Each failure must end the run with the
// warning that names the file and the system's reason (or the room needed and free), exit status
// 1, no closing message, no log line, no record, nothing of the user's lost and nothing of the
// run's own left behind; with the disk emptied, the next run succeeds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include <string>

#include "reliability/cli_process.h"
#include "run/disk_space.h"
#include "reliability/small_mounts.h"
#include "reliability/work_dir_checks.h"
#include "support/temp_dir.h"

namespace {

constexpr size_t disk_bytes = 256 * 1024;

std::string with_slot0(int32_t value) {
  RecordSlots slots;
  slots.fill(-1);
  slots[0] = value;
  slots[5] = 4'321;
  return records_text(slots);
}

// The user's files before a run: records whose slot 0 any run improves, an older result, and a
// log of exactly one page, so that appending a line needs a page more.
UserFiles old_files() {
  std::string log;
  while (log.size() < 4096) log += "an older line of the log, some sixty-four bytes long ...\n";
  log.resize(4095);
  log += '\n';
  return {with_slot0(99'999), "3.\n\n1415926535 (an older result)\n", log};
}

// A tmpfs at <temp>/disk; the runs work in disk/work, the filler stays beside it.
struct Disk {
  TempDir temp;
  Tmpfs fs;
  std::string work = temp.path() + "/disk/work";
  explicit Disk(size_t bytes = disk_bytes) : fs(temp.path() + "/disk", bytes) {
    ::mkdir(work.c_str(), 0755);
  }
};

// A store to a scratch file (the pre-creation only reserves their room).
bool scratch_store_call(const SyscallEntry& entry) {
  return (entry.number == SYS_pwrite64 || entry.number == SYS_pwritev) &&
         entry.name.size() == 6 && entry.name[0] == 'i';
}

#define NEED_PRIVATE_MOUNTS()                      \
  do {                                             \
    std::string why;                               \
    if (!private_mounts(why)) GTEST_SKIP() << why; \
  } while (false)

// The warnings of a full disk: a write that failed, and a run refused by its disk check.
const std::string no_space = "に書き込めませんでした。ディスクに空きがありません。";
std::string no_room(const char* need, const char* free) {
  return std::string("ディスクの空き容量が不足です。必要な容量=") + need + " 空き容量=" + free;
}

bool creates(const SyscallEntry& e, const std::string& name) {
  return e.number == SYS_openat && e.name == name && (e.open_flags & O_CREAT) != 0;
}

void expect_refused(const Ended& e, const std::string& message) {
  EXPECT_EQ(e.status, 1) << e.err;
  EXPECT_EQ(e.err, "円周率: " + message + "\n");
  EXPECT_EQ(e.out.find("計算が終了しました。"), std::string::npos) << e.out;
}

}  // namespace

TEST(FullDisk, EveryFileTheRunWritesFailsCleanly) {
  NEED_PRIVATE_MOUNTS();
  struct Row {
    const char* what;
    long free_pages;      // pages left free before the run (-1: the disk is not filled then)
    const char* fill_at;  // the disk is filled when the run creates this file
    std::string message;
    bool new_result;      // the complete new pi.dat is expected (it was written before)
    std::string records;  // kiroku.dat before the run; "" for the usual old file
  } rows[] = {
      // The scratch files take 9, 9, 3, 3, 3 and 3 pages, 30 in all (0.12 MB): one page too
      // few, or none, is refused before a file is made.
      {"29 pages free", 29, nullptr, no_room("0.2MB", "0.1MB"), false, ""},
      {"no page free", 0, nullptr, no_room("0.2MB", "0.0MB"), false, ""},
      {"i1.dat", -1, "i1.dat", "i1.dat" + no_space, false, ""},
      {"i2.dat", -1, "i2.dat", "i2.dat" + no_space, false, ""},
      {"i3.dat", -1, "i3.dat", "i3.dat" + no_space, false, ""},
      {"i4.dat", -1, "i4.dat", "i4.dat" + no_space, false, ""},
      {"i5.dat", -1, "i5.dat", "i5.dat" + no_space, false, ""},
      {"i6.dat", -1, "i6.dat", "i6.dat" + no_space, false, ""},
      {"pai.dat", -1, "pai.dat", "pai.dat" + no_space, false, ""},
      {"pi.dat", -1, "pi.dat.tmp", "pi.dat" + no_space, false, ""},
      {"pi.log", -1, "pi.log", "pi.log" + no_space, false, ""},
      {"the record", -1, "kiroku.dat.tmp", "kiroku.dat" + no_space, false, ""},
      {"a damaged records file", 0, nullptr, "kiroku.dat" + no_space, false, "1\n2\n3\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Disk disk;
    ASSERT_TRUE(disk.fs.mounted());
    UserFiles old = old_files();
    if (!r.records.empty()) old.records = r.records;
    seed_user_files(disk.work, old);
    if (r.free_pages >= 0) {
      ASSERT_EQ(disk.fs.fill(r.free_pages), r.free_pages);
    }
    const Launch launch{{"compute", "0"}, disk.work};
    const Ended e = run_traced(launch, [&](const SyscallEntry& entry) {
      if (r.fill_at != nullptr && creates(entry, r.fill_at)) disk.fs.fill(0);
      return Step::go_on;
    });
    expect_refused(e, r.message);
    const UserFiles left = user_files(disk.work);
    EXPECT_EQ(left.records, old.records);
    EXPECT_EQ(left.log, old.log);
    EXPECT_EQ(left.result, r.new_result ? expected_result(0) : old.result);
    EXPECT_EQ(transient_files(disk.work), std::vector<std::string>{});

    disk.fs.empty();
    const Ended again = run_cli(launch);
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(user_files(disk.work).result, expected_result(0));
  }
}

// The scratch files are made at their full size before the iteration, and every later store
// rewrites them in place: exactly the room they need is enough, and a disk that fills up once
// they exist costs the run nothing (their room comes back before the result files are written).
TEST(FullDisk, OnceTheScratchFilesExistTheIterationNeedsNoRoom) {
  NEED_PRIVATE_MOUNTS();
  for (const bool fill_later : {false, true}) {
    SCOPED_TRACE(fill_later ? "filled at the first store" : "30 pages free");
    Disk disk;
    ASSERT_TRUE(disk.fs.mounted());
    seed_user_files(disk.work, old_files());
    if (!fill_later) {
      ASSERT_EQ(disk.fs.fill(30), 30);
    }
    bool filled = false;
    const Ended e = run_traced({{"compute", "0"}, disk.work}, [&](const SyscallEntry& entry) {
      if (fill_later && !filled && scratch_store_call(entry)) {
        filled = true;
        EXPECT_EQ(disk.fs.fill(0), 0);
      }
      return Step::go_on;
    });
    EXPECT_EQ(filled, fill_later);
    EXPECT_EQ(e.status, 0) << e.err;
    EXPECT_EQ(user_files(disk.work).result, expected_result(0));
    EXPECT_EQ(transient_files(disk.work), std::vector<std::string>{});
  }
}

// The room checked before the run is the room it holds: on a disk with exactly the room of the
// scratch files, a filler that takes every page given back, at every store of the iteration
// from the first pass on, takes nothing the run needs (size 2, whose numbers shrink and grow
// again between stores).
TEST(FullDisk, AFillerDuringTheIterationTakesNothingTheRunNeeds) {
  NEED_PRIVATE_MOUNTS();
  Disk disk(1024 * 1024);
  ASSERT_TRUE(disk.fs.mounted());
  seed_user_files(disk.work, old_files());
  const long need_pages = static_cast<long>(disk_need(16384, 4096) / 4096);
  ASSERT_EQ(disk.fs.fill(need_pages), need_pages);
  long stores = 0, fills = 0;
  const Ended e = run_traced({{"compute", "2"}, disk.work}, [&](const SyscallEntry& entry) {
    if (scratch_store_call(entry) && ++stores > 40) {  // the initial values' stores come first
      disk.fs.fill(0);
      ++fills;
    }
    return Step::go_on;
  });
  EXPECT_GT(fills, 100);
  std::printf("a filler at %ld of the run's %ld stores\n", fills, stores);
  EXPECT_EQ(e.status, 0) << e.err;
  EXPECT_EQ(user_files(disk.work).result, expected_result(2));
  EXPECT_EQ(transient_files(disk.work), std::vector<std::string>{});
}

// A run that did not converge leaves its scratch files behind; the next run replaces them, so
// the disk check counts their room as free.
TEST(FullDisk, ScratchFilesOfAnEarlierRunCountAsRoom) {
  NEED_PRIVATE_MOUNTS();
  Disk disk;
  ASSERT_TRUE(disk.fs.mounted());
  seed_user_files(disk.work, old_files());
  for (int i = 0; i < 6; ++i)
    write_file(disk.work + "/i" + std::to_string(i + 1) + ".dat",
               std::string((i < 2 ? 8 : 2) * 4096 + 1025, '\0'));
  ASSERT_EQ(disk.fs.fill(0), 0);
  const Ended e = run_cli({{"compute", "0"}, disk.work});
  EXPECT_EQ(e.status, 0) << e.err;
  EXPECT_EQ(user_files(disk.work).result, expected_result(0));
  EXPECT_EQ(transient_files(disk.work), std::vector<std::string>{});
}

TEST(ReadOnlyDisk, RunsAreRefusedAndTheFilesStayAsTheyWere) {
  NEED_PRIVATE_MOUNTS();
  const std::string read_only = "に書き込めませんでした。読み取り専用のファイルシステムです。";
  struct Row {
    std::vector<std::string> args;
    std::string records;  // kiroku.dat; "" for none
    int status;
    std::string message;  // "": no warning
  } rows[] = {
      {{"compute", "0"}, with_slot0(99'999), 1, "作業フォルダに書き込めません。"},
      {{"compute", "0"}, "", 1, "作業フォルダに書き込めません。"},
      {{"records"}, "1\n2\n3\n", 1, "kiroku.dat" + read_only},
      {{"records"}, "", 1, "kiroku.dat" + read_only},
      {{"records"}, with_slot0(61), 0, ""},
      {{"explain"}, "", 0, ""},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.args[0] + (r.records.empty() ? " without kiroku.dat" : " with kiroku.dat"));
    Disk disk;
    ASSERT_TRUE(disk.fs.mounted());
    UserFiles old = old_files();
    old.records = r.records;
    seed_user_files(disk.work, old);
    if (r.records.empty()) ::unlink((disk.work + "/kiroku.dat").c_str());
    const auto before = snapshot(disk.work);
    ASSERT_TRUE(disk.fs.make_read_only());
    const Ended e = run_cli({r.args, disk.work});
    EXPECT_EQ(e.status, r.status) << e.err;
    if (!r.message.empty()) expect_refused(e, r.message);
    EXPECT_EQ(snapshot(disk.work), before);
  }
}
