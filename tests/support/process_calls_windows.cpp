/*
 * Windows forms of the process calls, each opening a handle to the process by id and closing it
 * before returning.
 */
#include <windows.h>

#include "support/process_calls.h"

// The process's creation time (GetProcessTimes), while it runs.
unsigned long long start_time(pid_t pid) {
  HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (h == nullptr) return 0;
  FILETIME created{}, exited{}, kernel{}, user{};
  DWORD code = 0;
  // An ended process can still be opened while handles to it remain, so only STILL_ACTIVE counts
  // as running.
  const bool runs = GetExitCodeProcess(h, &code) && code == STILL_ACTIVE &&
                    GetProcessTimes(h, &created, &exited, &kernel, &user);
  CloseHandle(h);
  if (!runs) return 0;
  return (static_cast<unsigned long long>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

void kill_process(pid_t pid) {
  HANDLE h = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid));
  if (h == nullptr) return;
  TerminateProcess(h, 128 + 9);
  CloseHandle(h);
}
