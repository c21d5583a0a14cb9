// The kill points of a run of compute 0 and the kill at each, under ptrace (cli_process.h).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>

#include "reliability/cli_process.h"
#include "reliability/kill_harness.h"
#include "support/temp_dir.h"

namespace {

// Both the dry run and each killed run label calls with this, so equal labels mean the same call
// was reached.
std::string describe(const SyscallEntry& e) {
  std::string what;
  switch (e.number) {
    case SYS_openat:
      // O_EXCL is tested before O_TRUNC, so an open carrying both counts as create-exclusive.
      what = (e.open_flags & O_EXCL) != 0    ? "create-exclusive "
             : (e.open_flags & O_TRUNC) != 0 ? "create-empty "
                                             : "open-create ";
      break;
    case SYS_write:
    case SYS_pwrite64:
    case SYS_writev:
    case SYS_pwritev:
    case SYS_pwritev2:
      what = "write ";
      break;
    case SYS_ftruncate:
      what = "truncate ";
      break;
#ifdef SYS_unlink
    case SYS_unlink:
    case SYS_rename:
#endif
    case SYS_unlinkat:
    case SYS_renameat:
    case SYS_renameat2:
      // Unlinks and renames share these cases; only a non-empty new_name makes a rename.
      what = e.new_name.empty() ? "unlink " : "rename ";
      break;
    default:
      what = "call " + std::to_string(e.number) + " ";
      break;
  }
  // SQLite names the history's files by their whole path, which differs from run to run.
  const auto base = [](const std::string& name) { return name.substr(name.rfind('/') + 1); };
  // rfind gives npos when there is no slash, and npos + 1 wraps to 0, so a bare name is kept
  // whole: "/a/b/runs.db" gives "runs.db", "pi.dat" stays "pi.dat".
  what += base(e.name);
  if (!e.new_name.empty()) {
    what += ' ';
    what += base(e.new_name);
  }
  return what;
}

// Only "i1.dat" to "i6.dat" match: "i7.dat" fails the digit test, "i10.dat" the size.
bool is_scratch(const std::string& name) {
  return name.size() == 6 && name[0] == 'i' && name[1] >= '1' && name[1] <= '6' &&
         name.compare(2, 4, ".dat") == 0;
}

}  // namespace

std::vector<KillPoint> kill_points() {
  TempDir dir;
  seed_for_kill();
  std::vector<KillPoint> points;
  // Never kills: one point per file-changing call, numbered by the changes before it.
  const Ended e = run_traced(compute_0, [&](const SyscallEntry& entry) {
    if (entry.changes_file)
      points.push_back({entry.changes_before, describe(entry), is_scratch(entry.name)});
    return Step::go_on;
  });
  EXPECT_EQ(e.status, 0) << e.err;
  return points;
}

void kill_and_check(const KillPoint& point) {
  SCOPED_TRACE("killed at change " + std::to_string(point.change) + ": " + point.call);
  TempDir dir;
  seed_for_kill();
  std::string reached;
  const Ended killed = run_traced(compute_0, [&](const SyscallEntry& entry) {
    // Every earlier call runs on; the run is killed at the entry of the matching call, before it
    // takes effect.
    if (!entry.changes_file || entry.changes_before != point.change) return Step::go_on;
    reached = describe(entry);
    return Step::kill;
  });
  ASSERT_TRUE(killed.killed) << "the run ended before the point: " << killed.err;
  ASSERT_EQ(reached, point.call) << "the run's calls differ from the dry run's";
  check_after_kill();
}

