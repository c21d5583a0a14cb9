// Files planted at the program's names while it runs, which a check before the run cannot
// catch: a hard link to someone else's file at a scratch name or at pi.log, a FIFO at pi.log
// or kiroku.dat just before the run opens it, and a huge records file. The run must never write
// the planted link's file, never wait on a FIFO, never read a huge file whole; it ends normally
// or with the warning that names the file, and the user's files stay whole.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "reliability/cli_process.h"
#include "reliability/work_dir_checks.h"
#include "support/temp_dir.h"

#ifndef _WIN32  // hard links and FIFOs planted at a traced call's entry: POSIX only
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

const std::string victim_text = "someone else's file, which the run must not touch\n";

bool opens(const SyscallEntry& e, const std::string& name) {
  return e.number == SYS_openat && e.name == name;
}

}  // namespace

// A hard link to another file put at each scratch name once the run has made its scratch files
// (at the iteration's first store), and at pi.log before the run and just before its open.
TEST(PlantedFiles, HardLinksAreNeverWritten) {
  TempDir dir;
  ASSERT_EQ(::mkdir("work", 0755), 0);
  const std::string work = dir.path() + "/work";
  const std::string victim = dir.path() + "/victim";
  struct Row {
    const char* name;  // where the link goes
    bool before_run;   // planted before the run, else at the moment below
    bool at_store;     // planted at the iteration's first store, else just before the name's open
    int status;
  } rows[] = {
      {"i1.dat", false, true, 0}, {"i3.dat", false, true, 0}, {"i6.dat", false, true, 0},
      {"pi.log", true, false, 1}, {"pi.log", false, false, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.name) + (r.before_run ? " before the run" : " during the run"));
    for (const auto& [entry, what] : snapshot(work)) ::unlink((work + "/" + entry).c_str());
    write_file(victim, victim_text);
    const UserFiles old = older_user_files();
    seed_user_files(work, old);
    const std::string path = work + "/" + r.name;
    const auto plant = [&] {
      ::unlink(path.c_str());
      return ::link(victim.c_str(), path.c_str()) == 0;
    };
    if (r.before_run) {
      ASSERT_TRUE(plant());
    }
    bool planted = r.before_run;
    const Ended e = run_traced({{"compute", "0"}, work}, [&](const SyscallEntry& call) {
      const bool store = (call.number == SYS_pwrite64 || call.number == SYS_pwritev) &&
                         call.name.size() == 6 && call.name[0] == 'i';
      const bool moment = r.at_store ? store : opens(call, r.name);
      if (!planted && moment) planted = plant();
      return Step::go_on;
    });
    EXPECT_TRUE(planted);
    EXPECT_EQ(read_file(victim), victim_text);
    EXPECT_EQ(e.status, r.status) << e.err;
    const UserFiles left = user_files(work);
    if (r.status == 0) {
      EXPECT_EQ(left.result, expected_result(0));
    } else {
      EXPECT_EQ(e.err, std::string("円周率: ") + r.name + "に書き込めませんでした。" +
                           "別のファイルへのリンクです。\n");
      EXPECT_EQ(left.records, old.records);
      EXPECT_EQ(left.result, old.result);
    }
    ::unlink(path.c_str());  // the planted link itself
    EXPECT_EQ(transient_files(work), std::vector<std::string>{});
  }
}

// A FIFO put at pi.log or kiroku.dat after the checks of the start, just before the program
// opens the name: the run ends at once with the warning that names it, instead of waiting for
// a reader that never comes while it holds the directory.
TEST(PlantedFiles, AFifoIsNeverWaitedOn) {
  TempDir dir;
  const struct {
    const char* name;
    const char* message;
  } rows[] = {{"pi.log", "pi.logに書き込めませんでした。通常のファイルではありません。"},
              {"kiroku.dat", "kiroku.datを読み込めませんでした。"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    seed_user_files(".", older_user_files());
    bool planted = false;
    Launch launch{{"compute", "0"}};
    launch.timeout = 20;
    const Ended e = run_traced(launch, [&](const SyscallEntry& call) {
      if (!planted && opens(call, r.name)) {
        ::unlink(r.name);
        planted = ::mkfifo(r.name, 0644) == 0;
      }
      return Step::go_on;
    });
    EXPECT_TRUE(planted);
    EXPECT_EQ(e.status, 1) << e.err;
    EXPECT_EQ(e.err.rfind(std::string("円周率: ") + r.message, 0), 0u) << e.err;
    ::unlink(r.name);  // the FIFO (a read of it here would wait)
    EXPECT_EQ(user_files(".").result, older_user_files().result);
    EXPECT_EQ(transient_files("."), std::vector<std::string>{});
  }
}

#endif

namespace {

// Extends a file with zero bytes to size, as a hole where the file system has them: the last
// byte written at its place (std::filesystem::resize_file takes a 32-bit length in mingw's
// runtime).
void extend_with_zeros(const std::string& name, long long size) {
  std::fstream file(name, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(size - 1);
  file.put('\0');
  ASSERT_TRUE(file.flush()) << name;
}

}  // namespace

// A sparse records file of 100 GB, and one of 70,000 bytes (valid lines, then blanks): neither
// is read whole; both count as damaged, are reset to fifteen -1 and rewritten, and the
// command goes on.
TEST(PlantedFiles, AHugeRecordsFileIsNotReadWhole) {
  TempDir dir;
  std::string reset;
  for (int i = 0; i < 15; ++i) reset += "-1\n";
  for (const char* command : {"records", "compute"}) {
    for (const long long size : {100LL << 30, 70'000LL}) {
      SCOPED_TRACE(std::string(command) + " " + std::to_string(size));
      write_file("kiroku.dat", older_user_files().records);
      extend_with_zeros("kiroku.dat", size);
      std::vector<std::string> args{command};
      if (args[0] == "compute") args.push_back("0");
      Launch launch{args};
#ifndef __SANITIZE_ADDRESS__
      launch.address_space = 512u << 20;  // reading 100 GB whole could not even be tried
#endif
      const Ended e = run_cli(launch);
      EXPECT_EQ(e.status, 0) << e.err;
      if (args[0] == "records") {
        EXPECT_EQ(read_file("kiroku.dat"), reset);
      } else {
        RecordSlots slots;
        ASSERT_TRUE(strict_records(read_file("kiroku.dat"), slots));
        EXPECT_GE(slots[0], 0);
        EXPECT_EQ(slots[1], -1);
      }
    }
  }
}
