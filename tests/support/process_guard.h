// Every process a test starts ends with the test, whatever its outcome. A ProcessGuard, held
// for the length of the test, kills each process it holds by its id (SIGKILL) when it goes:
// when the test returns, when a failed assertion returns from it, when it throws. A process is
// held by its id and its start time, so that an id used again by another process after the
// held one ended is never hit. A Watchdog that ends a hung test kills the held processes first.
#pragma once

#include <sys/types.h>

#include <utility>
#include <vector>

class ProcessGuard {
 public:
  ProcessGuard();
  // Ends every process still held (end()).
  ~ProcessGuard();
  ProcessGuard(const ProcessGuard&) = delete;
  ProcessGuard& operator=(const ProcessGuard&) = delete;

  // Holds pid from now on: a process the test started, or one that such a process started for
  // it (the program run under a tracer, which outlives a killed tracer). An id with no running
  // process behind it is not held.
  void hold(pid_t pid);
  // Kills every held process that still runs and holds none any more. A process is left to its
  // parent to reap (a QProcess reaps its own).
  void end();

 private:
  friend void end_guarded_processes();
  std::vector<std::pair<pid_t, unsigned long long>> held_;  // id and start time
};

// Kills the processes of every live guard: for a watchdog about to end the test program.
void end_guarded_processes();
