// The system's side of ProcessGuard (support/process_guard.h): process_calls_posix.cpp and
// process_calls_windows.cpp.
#pragma once

#include <sys/types.h>

// When the process pid started, as a number that differs between two processes that had the
// same id one after the other; 0 when no such process runs.
unsigned long long start_time(pid_t pid);
// Ends the process pid at once (SIGKILL; TerminateProcess on Windows).
void kill_process(pid_t pid);
