// Kill at any moment: a run of `kelvoru-cli compute 0` in a directory that already holds the
// user's three files and a run history of one earlier run is killed (SIGKILL at the entry of
// its n-th call that changes a file or a name, the history's writes among them, under ptrace;
// on Windows TerminateProcess at moments of the run); the files left must be whole, and a
// following run must succeed.
#pragma once

#include <string>
#include <vector>

#include "reliability/cli_process.h"

// The run that is killed.
inline const Launch compute_0{{"compute", "0"}};

// Seeds the current directory with the user's three older files and the history of one earlier
// run.
void seed_for_kill();

// After a kill of compute_0 in the current directory, seeded by seed_for_kill, checks with test
// expectations:
// - kiroku.dat holds fifteen valid lines, the old ones or the old ones with slot 0 improved;
// - pi.dat is the old file or the complete new result;
// - pi.log is the old log or the old log and one whole new line;
// - a new record implies the new result, which implies the new log line (the commit's order);
// then lists the records: a new result has its record now (a commit stopped between its renames
// is finished), and a record is never there without the result; then runs again: it succeeds,
// pi.dat is the complete result, pi.log has one more whole line, the record is no worse, no
// transient file is left, and runs.db passes SQLite's integrity check with the earlier run's
// row first and the new run's row last.
void check_after_kill();

#ifndef _WIN32
// A point to kill at: the number of file-changing calls before it, and what the call does
// ("write pi.dat.tmp", "rename pi.dat.tmp pi.dat", …).
struct KillPoint {
  long change;
  std::string call;
  bool scratch;  // the call works on a scratch file i1.dat … i6.dat
};

// Every file-changing call of such a run, from one traced run to its end.
std::vector<KillPoint> kill_points();

// Seeds a fresh directory, kills the run under ptrace at point, and checks what it left
// (check_after_kill).
void kill_and_check(const KillPoint& point);
#endif
