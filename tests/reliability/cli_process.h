// Running the built kelvoru-cli for the reliability suites: plainly (on every system: fork and
// exec here, CreateProcessW on Windows, cli_process_<system>.cpp), or, on Linux only, under
// ptrace, stopped at the entry of each system call so that a test can kill it there (SIGKILL: the call does
// not happen), make a write move fewer bytes than it asks for (as a signal or the kernel may),
// or change the world around it (fill the disk, plant a link) before it goes on.
//
// The program's files change only through system calls, so killing it at the entry of every
// call that changes a file or a name reaches every state its files can be left in by a kill.
// No build option is involved: the program under test is the ordinary one.
#pragma once

#include <functional>
#include <string>
#include <vector>

// How to start kelvoru-cli.
struct Launch {
  std::vector<std::string> args;  // after the program name
  std::string dir = ".";          // the working directory of the run
  unsigned umask = 022;        // POSIX only
  bool unprivileged = false;  // POSIX only: when the test runs as root, run as nobody (uid and
                              // gid 65534)
  unsigned long long address_space = 0;  // bytes the program may take: RLIMIT_AS, on Windows
                                         // the job's process memory limit; 0: no limit
  unsigned timeout = 120;  // seconds until a run that hangs is ended, status 142 (SIGALRM; on
                           // Windows TerminateProcess)
  unsigned long long file_size = 0;  // POSIX only: RLIMIT_FSIZE in bytes; 0 leaves it alone
  unsigned long long processes = 0;  // POSIX only: RLIMIT_NPROC; 0 leaves it alone
  // POSIX only:
  std::vector<int> ignored{};  // signals the program inherits as ignored
  std::string out_path{};     // stdout opened on this file instead of being captured
  bool closed_standard = false;  // descriptors 0, 1 and 2 closed (nothing is captured)
};

struct Ended {
  int status = -1;      // exit status; 128 + the signal when a signal ended it
  bool killed = false;  // the harness killed it
  std::string out, err;
};

// The program under test: $KELVORU_BUILD_DIR/kelvoru-cli when set, else the one this suite was
// built with (on Windows: kelvoru-cli.exe in the folder above the test program's).
std::string cli_program();

// Runs the program to its end; stdout and stderr are captured.
Ended run_cli(const Launch& launch);

// A directory's regular files and their bytes, links as "-> target", directories as "<dir>",
// and other kinds as "<other>"; one level deep. For before/after comparisons.
std::vector<std::pair<std::string, std::string>> snapshot(const std::string& dir);

#ifdef _WIN32
// Windows: runs the program as run_cli does, calling watch with the seconds since its start
// about every millisecond while it runs; when watch returns true the program is ended there
// with TerminateProcess (status 137, killed). watch may run other programs meanwhile.
Ended run_watched(const Launch& launch, const std::function<bool(double seconds)>& watch);
#else
// Tracing, users and modes: POSIX only.
#include <sys/types.h>

// One system call of the program at its entry.
struct SyscallEntry {
  long number = 0;            // SYS_…
  long changes_before = 0;    // calls before this one that changed a file or a name
  bool changes_file = false;  // a write, truncation, creating open, unlink, rename, chmod …
                              // of a file the program names (its stdout and stderr excluded)
  std::string name;           // the file: the path argument, or the name its descriptor was
                              // opened with; "" when none is known
  std::string new_name;       // rename: the new name
  long open_flags = 0;        // open: the flags
  long open_mode = 0;         // open: the mode
  long fd = -1;               // the descriptor a write, truncation or close works on
  pid_t process = 0;          // the program's process id (to send it a signal)
};

// What the tracer does with the call it stopped at.
//  go_on:   lets it run as it is.
//  kill:    kills the program with SIGKILL before the call happens.
//  shorten: a write moves about half of the bytes it asks for (at least one) and returns that
//           count, as a short write does: write and pwrite64 get half their count; pwritev
//           becomes a pwrite64 of the front half of its first part (at its offset). Any other
//           call, and a pwritev whose first part is empty, runs as it is. x86-64 only: on
//           other machines every call runs as it is.
enum class Step { go_on, kill, shorten };

// Runs the program under ptrace, calling at_entry at the entry of each of its system calls
// while it is stopped there, and doing what the Step it returns says.
Ended run_traced(const Launch& launch, const std::function<Step(const SyscallEntry&)>& at_entry);

// Whether this process runs as root (then permission bits do not stop it).
bool running_as_root();

// Hands dir and the entries directly in it to the user of unprivileged runs (when root), and
// lets everyone pass through dir's parent, so that such a run can work there.
void hand_over(const std::string& dir);
inline constexpr uid_t unprivileged_user = 65534;
#endif
