// Security of the program's files, through kelvoru-cli: it opens only its fixed names in its
// working directory (and system files read-only), never with a link followed; it makes its
// temporary and scratch files exclusively; a symbolic link planted at any of its names, before
// the run or just before the call that uses the name, never lets it write another file; and
// every file it makes gets mode 0666 less the umask, while a file it replaces keeps its mode.
// The run history's files (runs.db and SQLite's journal) are held to the same, but for the
// journal's exclusive creation, which SQLite does not offer.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "reliability/cli_process.h"
#include "reliability/work_dir_checks.h"
#include "support/temp_dir.h"

namespace {

const std::set<std::string> fixed_names = {
    "kiroku.dat", "kiroku.dat.tmp", "kiroku.dat.commit", "pi.dat", "pi.dat.tmp", "pai.dat",
    "pi.log",     "i1.dat",         "i2.dat",            "i3.dat", "i4.dat",     "i5.dat",
    "i6.dat"};

// The run history's names: SQLite makes its journal itself, not exclusively, and names both by
// their whole path; each is opened without following a link and refused when it is one.
const std::set<std::string> history_names = {"runs.db", "runs.db-journal"};

// name relative to the working directory when it is a path into it (as SQLite gives them).
std::string in_work_dir(const std::string& name) {
  const std::string prefix = std::filesystem::current_path().string() + "/";
  return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
}

UserFiles old_files() {
  RecordSlots slots;
  slots.fill(-1);
  slots[0] = 99'999;  // improved by any run: the records are saved too
  return {records_text(slots), "3.\n\n1415926535 (an older result)\n", "an older log line\n"};
}

bool is_rename(long number) {
#ifdef SYS_rename
  if (number == SYS_rename) return true;
#endif
  return number == SYS_renameat || number == SYS_renameat2;
}

bool is_unlink(long number) {
#ifdef SYS_unlink
  if (number == SYS_unlink) return true;
#endif
  return number == SYS_unlinkat;
}

// The victim outside the working directory that planted links point to.
struct Victim {
  std::string existing, missing;
  explicit Victim(const std::string& outside)
      : existing(outside + "/victim"), missing(outside + "/never-made") {
    write_file(existing, "the victim's own content\n");
  }
  void expect_untouched() const {
    EXPECT_EQ(read_file(existing), "the victim's own content\n");
    struct stat st;
    EXPECT_NE(::lstat(missing.c_str(), &st), 0) << "a dangling link was followed";
  }
};

// Whether the run ended normally or with a warning that names one of its files.
void expect_clean_end(const Ended& e) {
  EXPECT_TRUE(e.status == 0 || e.status == 1) << e.status << " " << e.err;
  if (e.status == 1) {
    EXPECT_EQ(e.err.rfind("円周率: ", 0), 0u) << e.err;
  }
}

}  // namespace

TEST(Security, OnlyFixedNamesNoLinkFollowedTemporariesExclusive) {
  TempDir dir;
  seed_user_files(".", old_files());
  std::set<std::string> relative_names;
  const Ended e = run_traced({{"compute", "0"}}, [&](const SyscallEntry& call) {
    if (call.number != SYS_openat && !is_rename(call.number) && !is_unlink(call.number))
      return Step::go_on;
    SCOPED_TRACE(call.name + " flags " + std::to_string(call.open_flags));
    const std::string name = in_work_dir(call.name);
    if (history_names.count(name) == 1) {
      relative_names.insert(name);
      if (call.number == SYS_openat) {
        EXPECT_NE(call.open_flags & O_NOFOLLOW, 0);
      }
      return Step::go_on;
    }
    if (!call.name.empty() && call.name[0] == '/') {
      // System files (the memory status, the converter's tables, the time zone): read only.
      EXPECT_EQ(call.number, SYS_openat);
      EXPECT_EQ(call.open_flags & (O_ACCMODE | O_CREAT | O_TRUNC), O_RDONLY);
      return Step::go_on;
    }
    relative_names.insert(call.name);
    if (call.name == ".") {  // the directory lock
      EXPECT_EQ(call.open_flags & (O_ACCMODE | O_CREAT), O_RDONLY);
      return Step::go_on;
    }
    EXPECT_EQ(fixed_names.count(call.name), 1u);
    if (!call.new_name.empty()) {
      relative_names.insert(call.new_name);
      EXPECT_EQ(fixed_names.count(call.new_name), 1u);
    }
    if (call.number != SYS_openat) return Step::go_on;
    EXPECT_NE(call.open_flags & O_NOFOLLOW, 0);
    if ((call.open_flags & O_CREAT) == 0) return Step::go_on;
    EXPECT_EQ(call.open_mode, 0666);
    // Every creating open is exclusive, but the log's append and the scratch store's rewrites of
    // the scratch files that this run has just made.
    const bool exclusive = (call.open_flags & O_EXCL) != 0;
    const bool rewrite = call.name[0] == 'i' && (call.open_flags & O_TRUNC) == 0;
    EXPECT_TRUE(exclusive || call.name == "pi.log" || rewrite);
    return Step::go_on;
  });
  EXPECT_EQ(e.status, 0) << e.err;
  std::set<std::string> expected = fixed_names;
  expected.insert(history_names.begin(), history_names.end());
  expected.insert(".");
  EXPECT_EQ(relative_names, expected);
}

TEST(Security, LinksPlantedBeforeTheRunAreRefused) {
  TempDir dir;
  ASSERT_EQ(::mkdir("work", 0755), 0);
  const std::string work = dir.path() + "/work";
  const Victim victim(dir.path());
  for (const std::string& name : fixed_names) {
    for (const std::string* target : {&victim.existing, &victim.missing}) {
      for (const char* command : {"compute", "records"}) {
        if (std::string(command) == "records" && name.rfind("kiroku", 0) != 0) continue;
        SCOPED_TRACE(std::string(command) + ": " + name + " -> " + *target);
        seed_user_files(work, old_files());
        ::unlink((work + "/" + name).c_str());
        ASSERT_EQ(::symlink(target->c_str(), (work + "/" + name).c_str()), 0);
        const auto before = snapshot(work);
        const std::vector<std::string> args = command[0] == 'c'
                                                  ? std::vector<std::string>{"compute", "0"}
                                                  : std::vector<std::string>{"records"};
        const Ended e = run_cli({args, work});
        EXPECT_EQ(e.status, 1);
        EXPECT_EQ(e.err, "円周率: " + name + "は通常のファイルではありません。\n");
        EXPECT_EQ(snapshot(work), before);
        victim.expect_untouched();
        ::unlink((work + "/" + name).c_str());
      }
    }
  }
}

// A link at a name of the history is refused like any other, but a history is never the
// run's outcome: the run ends normally and says in one line that runs.db was not written.
TEST(Security, LinksAtTheHistorysNamesAreRefusedAndTheRunStillEnds) {
  TempDir dir;
  ASSERT_EQ(::mkdir("work", 0755), 0);
  const std::string work = dir.path() + "/work";
  const Victim victim(dir.path());
  // The write-ahead log and its index too: SQLite would open them for a file in that mode.
  for (const std::string name : {"runs.db", "runs.db-journal", "runs.db-wal", "runs.db-shm"}) {
    for (const std::string* target : {&victim.existing, &victim.missing}) {
      SCOPED_TRACE(name + " -> " + *target);
      for (const auto& [entry, what] : snapshot(work))
        std::filesystem::remove_all(work + "/" + entry);
      ASSERT_EQ(::symlink(target->c_str(), (work + "/" + name).c_str()), 0);
      const Ended e = run_cli({{"compute", "0"}, work});
      EXPECT_EQ(e.status, 0) << e.err;
      EXPECT_NE(e.err.find("円周率: runs.dbに書き込めませんでした。別のファイルへのリンクです。\n"),
                std::string::npos) << e.err;
      EXPECT_EQ(read_file(work + "/pi.dat"), expected_result(0));
      victim.expect_untouched();
    }
  }
}

// The race a check before the run cannot close: the link appears just before the call that
// opens, removes or renames onto the name. O_NOFOLLOW, O_EXCL and rename's own rules hold.
TEST(Security, LinksPlantedJustBeforeEachUseOfANameAreNotFollowed) {
  TempDir dir;
  ASSERT_EQ(::mkdir("work", 0755), 0);
  const std::string work = dir.path() + "/work";
  const Victim victim(dir.path());
  // The uses: the first call of each kind (number, flags) on each name, from one run.
  using Use = std::tuple<long, std::string, long>;
  std::vector<Use> uses;
  {
    seed_user_files(work, old_files());
    std::set<Use> seen;
    const Ended e = run_traced({{"compute", "0"}, work}, [&](const SyscallEntry& call) {
      const bool opens = call.number == SYS_openat && fixed_names.count(call.name) == 1;
      const std::string& name = is_rename(call.number) ? call.new_name : call.name;
      const bool names =
          (is_rename(call.number) || is_unlink(call.number)) && fixed_names.count(name) == 1;
      if ((opens || names) && seen.insert({call.number, name, call.open_flags}).second)
        uses.emplace_back(call.number, name, call.open_flags);
      return Step::go_on;
    });
    ASSERT_EQ(e.status, 0) << e.err;
  }
  ASSERT_GE(uses.size(), 20u);  // opens, removals and renames of the fixed names
  for (const Use& use : uses) {
    for (const std::string* target : {&victim.existing, &victim.missing}) {
      const auto& [number, name, flags] = use;
      SCOPED_TRACE("call " + std::to_string(number) + " on " + name + " flags " +
                   std::to_string(flags) + ", link to " + *target);
      for (const auto& [entry, what] : snapshot(work))
        std::filesystem::remove_all(work + "/" + entry);
      seed_user_files(work, old_files());
      bool planted = false;
      const Ended e = run_traced({{"compute", "0"}, work}, [&](const SyscallEntry& call) {
        const std::string& used = is_rename(call.number) ? call.new_name : call.name;
        if (!planted && call.number == number && used == name && call.open_flags == flags) {
          const std::string path = work + "/" + name;
          ::unlink(path.c_str());
          planted = ::symlink(target->c_str(), path.c_str()) == 0;
        }
        return Step::go_on;
      });
      EXPECT_TRUE(planted);
      expect_clean_end(e);
      victim.expect_untouched();
    }
  }
  std::printf("links planted before %zu uses of names, two targets each\n", uses.size());
}

TEST(Security, CreatedFilesGetTheUsualModeAndReplacedFilesKeepTheirs) {
  for (const mode_t mask : {mode_t{022}, mode_t{002}, mode_t{027}}) {
    SCOPED_TRACE("umask " + std::to_string(mask));
    TempDir dir;
    std::map<std::string, mode_t> modes;  // each file the run makes, seen before it goes
    const Ended e = run_traced({{"compute", "0"}, ".", mask}, [&](const SyscallEntry& call) {
      if (is_unlink(call.number) || is_rename(call.number)) {
        struct stat st;
        if (::lstat(call.name.c_str(), &st) == 0) modes[in_work_dir(call.name)] = st.st_mode & 07777;
      }
      return Step::go_on;
    });
    ASSERT_EQ(e.status, 0) << e.err;
    for (const char* name : {"kiroku.dat", "pi.dat", "pi.log", "runs.db"}) {
      struct stat st;
      ASSERT_EQ(::stat(name, &st), 0);
      modes[name] = st.st_mode & 07777;
    }
    EXPECT_EQ(modes.size(), fixed_names.size() + history_names.size())
        << "every file the run makes was seen";
    for (const auto& [name, mode] : modes) {
      EXPECT_EQ(mode, 0666 & ~mask) << name;
      EXPECT_EQ(mode & S_IWOTH, 0u) << name << " is world-writable";
    }
  }

  // A run that replaces pi.dat and kiroku.dat and appends to pi.log leaves their modes (and,
  // run as root, their owner) as they were.
  TempDir dir;
  seed_user_files(".", old_files());
  const struct {
    const char* name;
    mode_t mode;
  } kept[] = {{"pi.dat", 0600}, {"kiroku.dat", 0640}, {"pi.log", 0604}};
  for (const auto& k : kept) {
    ASSERT_EQ(::chmod(k.name, k.mode), 0);
    if (running_as_root()) {
      ASSERT_EQ(::chown(k.name, unprivileged_user, unprivileged_user), 0);
    }
  }
  const Ended e = run_cli({{"compute", "0"}});
  ASSERT_EQ(e.status, 0) << e.err;
  EXPECT_EQ(read_file("pi.dat"), expected_result(0));
  EXPECT_NE(read_file("kiroku.dat"), old_files().records);
  for (const auto& k : kept) {
    struct stat st;
    ASSERT_EQ(::stat(k.name, &st), 0);
    EXPECT_EQ(st.st_mode & 07777, k.mode) << k.name;
    if (running_as_root()) {
      EXPECT_EQ(st.st_uid, unprivileged_user) << k.name;
    }
  }
}
