// Resource limits and odd standard descriptors, for real: a process limit that lets no worker
// thread start, address-space limits around the point where the last stage's allocations fail,
// stdout on a full device, descriptors 0–2 closed at start, and a cgroup memory limit (a file
// system mounted over /sys/fs/cgroup in this process's own mount namespace). Each ends with a
// clear message and the right status; nothing escapes as an abort.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "reliability/cli_process.h"
#include "reliability/small_mounts.h"
#include "reliability/work_dir_checks.h"
#include "support/temp_dir.h"
#include "system/cgroup.h"
#include "system/usable_cpus.h"

namespace {

UserFiles old_files() {
  RecordSlots slots;
  slots.fill(-1);
  slots[0] = 99'999;
  return {records_text(slots), "3.\n\n1415926535 (an older result)\n", "an older log line\n"};
}

}  // namespace

// RLIMIT_NPROC of 1 for an unprivileged user: no thread can be started. The run goes on with
// the calling thread alone and says so; explain and records work as ever.
TEST(Limits, NoWorkerThreadCanBeStarted) {
  if (!running_as_root()) GTEST_SKIP() << "needs a user of its own (run as root)";
#ifdef __SANITIZE_ADDRESS__
  // The leak check at exit needs a thread of its own, which the limit refuses.
  ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
#endif
  TempDir dir;
  seed_user_files(".", old_files());
  hand_over(dir.path());
  const struct {
    std::vector<std::string> args;
    const char* err;
  } rows[] = {
      {{"--threads", "4", "compute", "0"},
       "kelvoru-cli: スレッドを 4 個のうち 1 個しか起動できませんでした。1 個で続けます\n"},
      {{"--threads", "1", "explain"}, ""},
      {{"--threads", "2", "records"},
       "kelvoru-cli: スレッドを 2 個のうち 1 個しか起動できませんでした。1 個で続けます\n"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.args[2]);
    Launch launch{r.args, dir.path()};
    launch.unprivileged = true;
    launch.processes = 1;
    const Ended e = run_cli(launch);
    EXPECT_EQ(e.status, 0) << e.err;
    // A run with more threads asked for than processors usable: one warning line first.
    const int asked = std::atoi(r.args[1].c_str());
    const std::string above =
        r.args[2] == "compute" && asked > usable_cpus()
            ? "円周率: --threads " + std::to_string(asked) + " は使えるプロセッサ " +
                  std::to_string(usable_cpus()) +
                  " 個より多いため、スレッドが交代で動き、時間は遅く比べられません\n"
            : "";
    EXPECT_EQ(e.err, above + r.err);
  }
  EXPECT_EQ(read_file("pi.dat"), expected_result(0));
}

// Address-space limits from 10 to 18 MiB in steps of 256 KiB: every run either succeeds or
// ends with the memory warning (exit 1, no closing message, nothing left, the user's files as
// they were); none aborts.
TEST(Limits, AllocationFailuresAnywhereGiveTheMemoryWarning) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the address sanitizer's shadow memory does not fit under an address-space limit";
#endif
  TempDir dir;
  int refused = 0, computed = 0;
  for (rlim_t limit = 10u << 20; limit <= 18u << 20; limit += 256u << 10) {
    SCOPED_TRACE(limit);
    const UserFiles old = old_files();
    seed_user_files(".", old);
    Launch launch{{"compute", "0"}};
    launch.address_space = limit;
    const Ended e = run_cli(launch);
    EXPECT_EQ(transient_files("."), std::vector<std::string>{});
    if (e.status == 0) {
      ++computed;
      EXPECT_EQ(user_files(".").result, expected_result(0));
      continue;
    }
    ++refused;
    EXPECT_EQ(e.status, 1);
    // Under the lowest limits the worker threads could not be started either, which is said first.
    const std::string threads = "kelvoru-cli: スレッドを ";
    const size_t warning = e.err.rfind('\n', e.err.size() - 2) + 1;  // 0 when one line
    EXPECT_EQ(e.err.substr(warning), "円周率: メモリが不足です。\n");
    if (warning != 0) {
      EXPECT_EQ(e.err.rfind(threads, 0), 0u) << e.err;
    }
    EXPECT_EQ(user_files("."), old);
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(computed, 0);
  std::printf("address-space limits: %d runs refused with the memory warning, %d computed\n",
              refused, computed);
}

// stdout on /dev/full: each command that prints ends with status 1 and one line on stderr.
TEST(Limits, AFailedWriteToStdoutIsAnError) {
  TempDir dir;
  seed_user_files(".", old_files());
  const std::string full = "kelvoru-cli: 書き込みエラー: デバイスに空き領域がありません\n";
  const struct {
    std::vector<std::string> args;
    std::string err;
  } rows[] = {
      {{"--help"}, full},
      {{"--version"}, full},
      {{"explain"}, full},
      {{"records"}, full},
      {{"compute", "0"}, full},
      {{"verify"}, full},  // the pi.dat the run above wrote
      {{"log"}, full},
      {{"history"}, full},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.args[0]);
    Launch launch{r.args};
    launch.out_path = "/dev/full";
    const Ended e = run_cli(launch);
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.err, r.err);
  }
  EXPECT_EQ(read_file("pi.dat"), expected_result(0));  // the run itself did its work
}

// Descriptors 0, 1 and 2 closed at start: none of the program's files takes their place (a
// write to one of them would land in that file), and the run ends normally.
TEST(Limits, ClosedStandardDescriptorsAreNotReused) {
  TempDir dir;
  seed_user_files(".", old_files());
  Launch launch{{"compute", "0"}};
  launch.closed_standard = true;
  int standard_writes = 0;
  const Ended e = run_traced(launch, [&](const SyscallEntry& call) {
    if (call.fd >= 0 && call.fd <= 2 && call.name != "/dev/null") {
      ADD_FAILURE() << "descriptor " << call.fd << " is " << call.name << ", call " << call.number;
    }
    if (call.fd >= 0 && call.fd <= 2) ++standard_writes;
    return Step::go_on;
  });
  EXPECT_EQ(e.status, 0);
  EXPECT_GT(standard_writes, 0) << "the memo lines were written somewhere";
  EXPECT_EQ(read_file("pi.dat"), expected_result(0));
  EXPECT_EQ(transient_files("."), std::vector<std::string>{});
}

// A cgroup v2 memory limit below the free memory: the memory test uses the room it leaves
// (memory.max − memory.current), at the same boundary as for the free memory (size 9 needs
// 29,360,622 bytes: 8,388,608 bytes of room are too few, 8,389,632 enough; that run is then
// stopped by the disk check that follows the memory test, on a 64 KiB disk).
TEST(Limits, TheMemoryTestHonoursTheCgroupLimit) {
  std::string why;
  if (!private_mounts(why)) GTEST_SKIP() << why;
  const std::string path = own_cgroup_path();
  if (path.empty()) GTEST_SKIP() << "no cgroup v2 path for this process";
  TempDir dir;
  const std::string work = dir.path() + "/disk";
  Tmpfs disk(work, 64 * 1024);
  ASSERT_TRUE(disk.mounted());
  Tmpfs cgroup("/sys/fs/cgroup", 1 << 20);
  if (!cgroup.mounted()) GTEST_SKIP() << "cannot mount over /sys/fs/cgroup here";
  const std::string group = "/sys/fs/cgroup" + (path == "/" ? "" : path);
  std::filesystem::create_directories(group);
  const uint64_t current = 500'000'000;
  const struct {
    uint64_t room;
    const char* err;
  } rows[] = {
      {8'388'608, "円周率: メモリが不足です。\n"},
      {8'389'632, "円周率: ディスクの空き容量が不足です。必要な容量=48.1MB 空き容量=0.0MB\n"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.room);
    write_file(group + "/memory.max", std::to_string(current + r.room) + "\n");
    write_file(group + "/memory.current", std::to_string(current) + "\n");
    const Ended e = run_cli({{"compute", "9"}, work});
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.err, r.err);
    EXPECT_EQ(e.out, "");  // both end before the start lines
    EXPECT_EQ(transient_files(work), std::vector<std::string>{});
  }
}

// A hostile container: a FIFO (that no one writes) or a link to /dev/zero at the cgroup's
// cpu.max or memory.max. The files are read without waiting and to a bound, and anything that
// is no regular file reads as no limit: the run neither hangs nor reads without end.
TEST(Limits, OddCgroupFilesReadAsNoLimit) {
  std::string why;
  if (!private_mounts(why)) GTEST_SKIP() << why;
  const std::string path = own_cgroup_path();
  if (path.empty()) GTEST_SKIP() << "no cgroup v2 path for this process";
  TempDir dir;
  Tmpfs cgroup("/sys/fs/cgroup", 1 << 20);
  if (!cgroup.mounted()) GTEST_SKIP() << "cannot mount over /sys/fs/cgroup here";
  const std::string group = "/sys/fs/cgroup" + (path == "/" ? "" : path);
  std::filesystem::create_directories(group);
  for (const char* name : {"cpu.max", "memory.max"}) {
    for (const bool fifo : {true, false}) {
      SCOPED_TRACE(std::string(name) + (fifo ? ": a FIFO" : ": a link to /dev/zero"));
      const std::string at = group + "/" + name;
      std::filesystem::remove(at);
      ASSERT_EQ(fifo ? mkfifo(at.c_str(), 0644) : symlink("/dev/zero", at.c_str()), 0);
      Launch launch{{"compute", "0"}};
      launch.timeout = 30;  // a hang ends with SIGALRM, status 142
      const Ended e = run_cli(launch);
      EXPECT_EQ(e.status, 0) << e.err;
      EXPECT_EQ(read_file("pi.dat"), expected_result(0));
      std::filesystem::remove(at);
    }
  }
}
