// Directory states, for real, through kelvoru-cli: each of the program's names taken by a
// directory or a FIFO, the working directory removed under a run, and the states that
// permission bits make (a read-only directory, write-protected or unreadable user files, stale
// files of another user), in runs as an unprivileged user. Each gives its clear message at once
// and leaves every file as it was; none hangs or crashes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "reliability/cli_process.h"
#include "reliability/small_mounts.h"
#include "reliability/work_dir_checks.h"
#include "support/temp_dir.h"

namespace {

const char* const run_names[] = {"kiroku.dat", "pi.dat", "pi.log", "i1.dat", "i2.dat", "i3.dat",
                                 "i4.dat", "i5.dat", "i6.dat", "pai.dat", "pi.dat.tmp",
                                 "kiroku.dat.tmp"};

UserFiles old_files() {
  RecordSlots slots;
  slots.fill(-1);
  slots[0] = 99'999;
  return {records_text(slots), "3.\n\n1415926535 (an older result)\n", "an older log line\n"};
}

std::string warning(const std::string& message) { return "円周率: " + message + "\n"; }

}  // namespace

TEST(DirectoryStates, ANameTakenByADirectoryOrAFifoIsRefusedAtOnce) {
  struct Planted {
    const char* kind;
    std::function<void(const std::string&)> make;
  } kinds[] = {
      {"directory",
       [](const std::string& path) {
         ::mkdir(path.c_str(), 0755);
         write_file(path + "/keep", "kept");
       }},
      {"FIFO", [](const std::string& path) { ::mkfifo(path.c_str(), 0644); }},
  };
  struct Command {
    std::vector<std::string> args;
    std::vector<const char*> names;
  } commands[] = {
      {{"compute", "0"}, {std::begin(run_names), std::end(run_names)}},
      {{"records"}, {"kiroku.dat", "kiroku.dat.tmp"}},
  };
  for (const Command& c : commands) {
    for (const Planted& kind : kinds) {
      for (const char* name : c.names) {
        SCOPED_TRACE(c.args[0] + ": a " + kind.kind + " at " + name);
        TempDir dir;
        seed_user_files(".", old_files());
        ::unlink(name);
        kind.make(name);
        const auto before = snapshot(".");
        const Ended e = run_cli({c.args, ".", 022, false, 0, 30});
        EXPECT_EQ(e.status, 1) << e.err;
        EXPECT_EQ(e.err, warning(std::string(name) + "は通常のファイルではありません。"));
        EXPECT_EQ(snapshot("."), before);
      }
    }
  }
}

TEST(DirectoryStates, WorkingDirectoryRemovedUnderTheCommand) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"compute", "0"},
                                                 std::vector<std::string>{"records"}}) {
    SCOPED_TRACE(args[0]);
    TempDir dir;
    ASSERT_EQ(::mkdir("work", 0755), 0);
    const std::string work = dir.path() + "/work";
    bool removed = false;
    const Ended e = run_traced({args, work}, [&](const SyscallEntry& entry) {
      // The command's first open is that of its directory, for the lock: remove it then.
      if (entry.number == SYS_openat && entry.name == ".") removed = ::rmdir(work.c_str()) == 0;
      return Step::go_on;
    });
    EXPECT_TRUE(removed);
    EXPECT_EQ(e.status, 1) << e.err;
    EXPECT_EQ(e.err, warning("作業フォルダを使用できません。"));
  }
}

// The working directory removed, whole, while the iteration runs: the run ends at its next
// pass, naming the directory, and not after every remaining pass has computed for nothing.
TEST(DirectoryStates, WorkingDirectoryRemovedMidRunEndsTheRunAtTheNextPass) {
  TempDir dir;
  ASSERT_EQ(::mkdir("work", 0755), 0);
  const std::string work = dir.path() + "/work";
  bool removed = false;
  int later_writes = 0;  // writes to the first iteration file after the removal
  const Ended e = run_traced({{"compute", "3"}, work}, [&](const SyscallEntry& entry) {
    const bool write = entry.number == SYS_write || entry.number == SYS_pwrite64 ||
                       entry.number == SYS_pwritev;
    if (!write || entry.name != "i5.dat") return Step::go_on;
    if (removed) {
      ++later_writes;
    } else {
      std::filesystem::remove_all(work);
      removed = true;
    }
    return Step::go_on;
  });
  EXPECT_TRUE(removed);
  EXPECT_EQ(e.status, 1) << e.err;
  EXPECT_NE(e.err.find(warning("作業フォルダ" + work + "が削除されました。")), std::string::npos) << e.err;
  EXPECT_LE(later_writes, 1);  // one pass at most, of the dozen the size makes
}

// Permission bits stop an ordinary user, not root: these runs are made as an unprivileged user
// when the suite runs as root.
TEST(DirectoryStates, PermissionStatesGiveAClearMessageAndLoseNothing) {
  if (in_user_namespace()) GTEST_SKIP() << "in a user namespace permission bits do not hold";
  struct Row {
    const char* what;
    std::vector<std::string> args;
    std::function<void()> make;  // in the directory, after the user's files are seeded
    int status;
    const char* message;  // nullptr: the command succeeds
  } rows[] = {
      {"read-only directory", {"compute", "0"}, [] { ::chmod(".", 0555); }, 1,
       "作業フォルダに書き込めません。"},
      {"read-only directory, records", {"records"}, [] { ::chmod(".", 0555); }, 0, nullptr},
      {"write-protected kiroku.dat", {"compute", "0"}, [] { ::chmod("kiroku.dat", 0444); }, 1,
       "kiroku.datは書き込みが禁止されています。"},
      {"write-protected kiroku.dat, records", {"records"},
       [] { ::chmod("kiroku.dat", 0444); }, 0, nullptr},
      {"unreadable kiroku.dat", {"records"}, [] { ::chmod("kiroku.dat", 0); }, 1,
       "kiroku.datを読み込めませんでした。"},
      {"write-protected pi.dat", {"compute", "0"}, [] { ::chmod("pi.dat", 0444); }, 1,
       "pi.datは書き込みが禁止されています。"},
      {"write-protected pi.log", {"compute", "0"}, [] { ::chmod("pi.log", 0444); }, 1,
       "pi.logは書き込みが禁止されています。"},
      {"unreadable, unwritable pi.log", {"compute", "0"}, [] { ::chmod("pi.log", 0); }, 1,
       "pi.logは書き込みが禁止されています。"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TempDir dir;
    seed_user_files(".", old_files());
    hand_over(dir.path());
    r.make();
    const auto before = snapshot(".");
    const Ended e = run_cli({r.args, dir.path(), 022, true});
    EXPECT_EQ(e.status, r.status) << e.err;
    if (r.message != nullptr) {
      EXPECT_EQ(e.err, warning(r.message));
      EXPECT_EQ(snapshot("."), before);
    }
    ::chmod(".", 0755);
  }
}

// Files of a run that another user left behind (a killed run as root, say) are not the user's:
// a run removes them and makes its own.
TEST(DirectoryStates, StaleFilesOfAnotherUserAreReplaced) {
  if (in_user_namespace()) GTEST_SKIP() << "in a user namespace permission bits do not hold";
  TempDir dir;
  seed_user_files(".", old_files());
  hand_over(dir.path());
  for (const char* name : {"i1.dat", "i4.dat", "pai.dat", "pi.dat.tmp", "kiroku.dat.tmp"}) {
    write_file(name, "stale");
    ::chmod(name, 0);  // owned by this process's user, unreadable and unwritable for others
  }
  const Ended e = run_cli({{"compute", "0"}, dir.path(), 022, true});
  EXPECT_EQ(e.status, 0) << e.err;
  EXPECT_EQ(user_files(".").result, expected_result(0));
  EXPECT_EQ(transient_files("."), std::vector<std::string>{});
}

// In a shared folder (sticky, world-writable) another user's leftover at a temporary name
// cannot be removed: the run names it before it computes anything, not at its end.
TEST(DirectoryStates, AnotherUsersLeftoverInAStickyFolderIsNamedBeforeComputing) {
  if (!running_as_root()) GTEST_SKIP() << "needs root to act as two users";
  if (in_user_namespace()) GTEST_SKIP() << "in a user namespace permission bits do not hold";
  struct Row {
    const char* name;
    std::vector<std::string> args;
  } rows[] = {
      {"pi.dat.tmp", {"compute", "0"}},       {"pai.dat", {"compute", "0"}},
      {"kiroku.dat.tmp", {"compute", "0"}},   {"kiroku.dat.commit", {"compute", "0"}},
      {"kiroku.dat.tmp", {"records"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + " " + r.args[0]);
    TempDir dir;
    seed_user_files(".", old_files());
    hand_over(dir.path());
    ASSERT_EQ(::lchown(".", 0, 0), 0);  // the folder is root's, sticky and open to all
    ASSERT_EQ(::chmod(".", 01777), 0);
    write_file(r.name, "another user's");  // root's: the run's user may not remove it
    const UserFiles before = user_files(".");
    const Ended e = run_cli({r.args, dir.path(), 022, true});
    EXPECT_EQ(e.status, 1);
    EXPECT_TRUE(e.err.ends_with(warning(std::string(r.name) + "に書き込めませんでした。" +
                                        "アクセスが許可されていません。")))
        << e.err;
    EXPECT_EQ(e.out.find("ル－プ"), std::string::npos) << e.out;  // nothing computed
    EXPECT_EQ(read_file(r.name), "another user's");
    EXPECT_EQ(user_files("."), before);
    ::chmod(".", 0755);
  }
}
