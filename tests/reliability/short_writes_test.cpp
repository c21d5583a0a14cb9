// Short writes at the system-call level: the tracer makes every write to the named files move
// about half of what it asks for. The result files go out through C streams, the scratch files
// through the file layer's own loop; either way every byte must reach its place, and the run
// ends as an undisturbed one does.
#include <gtest/gtest.h>
#include <sys/syscall.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "reliability/cli_process.h"
#include "reliability/work_dir_checks.h"
#include "support/temp_dir.h"

// compute 0 with every write to the result files shortened, then to the scratch files as well:
// exit 0, the exact digits, one new log line, an improved record, nothing transient left.
TEST(ShortTransfers, EveryWriteShortenedStillLeavesWholeFiles) {
#if !defined(__x86_64__)
  GTEST_SKIP() << "the tracer shortens writes on x86-64 only";
#endif
  TempDir dir;
  const std::vector<std::string> results = {"pi.dat.tmp", "kiroku.dat.tmp", "pi.log"};
  std::vector<std::string> all = results;
  for (const char* scratch :
       {"i1.dat", "i2.dat", "i3.dat", "i4.dat", "i5.dat", "i6.dat", "pai.dat"})
    all.push_back(scratch);
  const struct {
    const char* name;
    std::vector<std::string> shortened;
  } rows[] = {{"the result files", results}, {"the result and scratch files", all}};
  // Runs compute 0 in the seeded directory; the writes to the files named are counted per file
  // and shortened when shorten is true. On one thread, where every product parks both factors'
  // transforms (two threads keep one of them in a second buffer), so every file is written.
  const auto run = [](const std::set<std::string>& names, bool shorten,
                      std::map<std::string, long>& writes) {
    seed_user_files(".", older_user_files());
    Launch launch{{"--threads", "1", "compute", "0"}};
    launch.timeout = 30;  // a fault that corrupts the scratch files may keep the run from ending
    return run_traced(launch, [&](const SyscallEntry& call) {
      const bool write = call.number == SYS_write || call.number == SYS_pwritev;
      if (!write || names.count(call.name) == 0) return Step::go_on;
      ++writes[call.name];
      return shorten ? Step::shorten : Step::go_on;
    });
  };
  std::map<std::string, long> undisturbed;
  ASSERT_EQ(run({all.begin(), all.end()}, false, undisturbed).status, 0);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::map<std::string, long> shortened;
    const Ended e = run({row.shortened.begin(), row.shortened.end()}, true, shortened);
    // More writes than an undisturbed run makes: the shortening took effect on every file, and
    // the program came back for the rest.
    long calls = 0;
    for (const std::string& name : row.shortened) {
      EXPECT_GT(shortened[name], undisturbed[name]) << name;
      calls += shortened[name];
    }
    std::printf("%s: %ld writes shortened\n", row.name, calls);
    EXPECT_EQ(e.status, 0) << e.err;
    const UserFiles left = user_files(".");
    EXPECT_TRUE(left.result == expected_result(0));
    EXPECT_TRUE(log_with_new_lines(left.log, older_user_files().log, 1, 0)) << left.log;
    RecordSlots slots;
    EXPECT_TRUE(strict_records(left.records, slots)) << left.records;
    EXPECT_GE(slots[0], 0);
    EXPECT_LT(slots[0], 99'999);
    EXPECT_EQ(transient_files("."), std::vector<std::string>{});
  }
}
