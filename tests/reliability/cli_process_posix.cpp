#include "reliability/cli_process.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "support/temp_dir.h"

namespace {

// The whole content of a descriptor from its start.
std::string read_all(int fd) {
  std::string bytes;
  char block[4096];
  ssize_t got;
  for (off_t at = 0; (got = ::pread(fd, block, sizeof block, at)) > 0; at += got)
    bytes.append(block, static_cast<size_t>(got));
  return bytes;
}

struct Outputs {
  int out = ::memfd_create("kelvoru-out", 0);
  int err = ::memfd_create("kelvoru-err", 0);
  ~Outputs() {
    ::close(out);
    ::close(err);
  }
};

// The calls the tracer stops at: those that make, name or change files, and close.
const long traced_calls[] = {
    SYS_openat,    SYS_write,  SYS_pwrite64, SYS_writev,  SYS_pwritev, SYS_pwritev2, SYS_ftruncate,
    SYS_fallocate, SYS_fchmod, SYS_unlinkat, SYS_mkdirat, SYS_renameat,
    SYS_renameat2, SYS_close,  SYS_dup,
#ifdef SYS_open
    SYS_open,      SYS_creat,  SYS_unlink,   SYS_mkdir,   SYS_chmod,
    SYS_truncate,  SYS_rename,
#endif
};

// In the child: a seccomp filter that hands the traced calls to the tracer (a stop at their
// entry) and lets every other call run without a stop.
bool install_call_filter() {
  constexpr size_t calls = sizeof traced_calls / sizeof traced_calls[0];
  std::vector<sock_filter> program;
  program.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
  for (size_t i = 0; i < calls; ++i)
    program.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<uint32_t>(traced_calls[i]),
                               static_cast<uint8_t>(calls - i), 0));
  program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
  program.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRACE));
  const sock_fprog fprog{static_cast<unsigned short>(program.size()), program.data()};
  return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &fprog) == 0;
}

// In the child: the launch's setting, then exec. Never returns.
[[noreturn]] void exec_child(const Launch& launch, const std::string& program,
                             const Outputs& outputs, bool traced) {
  if (traced) {
    ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    // A sanitizer build's leak check cannot run under a tracer (it stops the process to look).
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  }
  ::dup2(outputs.out, STDOUT_FILENO);
  ::dup2(outputs.err, STDERR_FILENO);
  const int null = ::open("/dev/null", O_RDONLY);
  ::dup2(null, STDIN_FILENO);
  if (!launch.out_path.empty()) {
    const int out = ::open(launch.out_path.c_str(), O_WRONLY);
    if (out < 0) _exit(123);
    ::dup2(out, STDOUT_FILENO);
  }
  ::umask(launch.umask);
  const auto limit = [](int resource, rlim_t value) {
    const rlimit l{value, value};
    if (value != 0) ::setrlimit(resource, &l);
  };
  limit(RLIMIT_AS, launch.address_space);
  limit(RLIMIT_FSIZE, launch.file_size);
  limit(RLIMIT_NPROC, launch.processes);
  for (int sig : launch.ignored) ::signal(sig, SIG_IGN);
  if (launch.unprivileged && ::geteuid() == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(unprivileged_user) != 0 ||
        ::setuid(unprivileged_user) != 0)
      _exit(126);
  }
  if (::chdir(launch.dir.c_str()) != 0) _exit(125);
  ::alarm(launch.timeout);
  if (launch.closed_standard) {  // before the filter: a filtered call would fail until exec
    for (int fd = 0; fd <= 2; ++fd) ::close(fd);
  }
  if (traced && !install_call_filter()) _exit(124);
  std::vector<std::string> all{program};
  all.insert(all.end(), launch.args.begin(), launch.args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  _exit(127);
}

void record_end(int status, Ended& ended) {
  ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A NUL-terminated string of the stopped child's memory (at most 4,096 bytes).
std::string child_string(pid_t pid, unsigned long long address) {
  std::string s;
  while (s.size() < 4096) {
    errno = 0;
    const long word = ::ptrace(PTRACE_PEEKDATA, pid, reinterpret_cast<void*>(address), nullptr);
    if (errno != 0) break;
    const char* bytes = reinterpret_cast<const char*>(&word);
    for (size_t i = 0; i < sizeof word; ++i) {
      if (bytes[i] == '\0') return s;
      s += bytes[i];
    }
    address += sizeof word;
  }
  return s;
}

// Makes the call that thread tid is stopped at the entry of (a seccomp stop) move about half
// of the bytes it asks for, as Step::shorten describes, by rewriting its registers.
void shorten_write(pid_t tid) {
#if defined(__x86_64__)
  user_regs_struct regs;
  if (::ptrace(PTRACE_GETREGS, tid, nullptr, &regs) != 0) return;
  const auto half = [](unsigned long long bytes) { return std::max(1ULL, bytes / 2); };
  if (regs.orig_rax == SYS_write || regs.orig_rax == SYS_pwrite64) {
    if (regs.rdx == 0) return;
    regs.rdx = half(regs.rdx);
  } else if (regs.orig_rax == SYS_pwritev && regs.rdx > 0) {
    // pwritev(fd, iov, count, offset): the first part's base and length, read from the program.
    errno = 0;
    const long base = ::ptrace(PTRACE_PEEKDATA, tid, reinterpret_cast<void*>(regs.rsi), nullptr);
    const long length =
        ::ptrace(PTRACE_PEEKDATA, tid, reinterpret_cast<void*>(regs.rsi + sizeof(long)), nullptr);
    if (errno != 0 || length <= 0) return;
    regs.orig_rax = SYS_pwrite64;  // pwrite64(fd, base, half, offset): the offset stays in r10
    regs.rsi = static_cast<unsigned long long>(base);
    regs.rdx = half(static_cast<unsigned long long>(length));
  } else {
    return;
  }
  ::ptrace(PTRACE_SETREGS, tid, nullptr, &regs);
#else
  (void)tid;
#endif
}

// What the tracer knows of the program: the names its descriptors were opened with.
class ChildFiles {
 public:
  // Fills in entry from the call's number and arguments, at its seccomp stop in thread tid.
  void describe(pid_t tid, const __ptrace_syscall_info& info, SyscallEntry& entry) {
    const long nr = static_cast<long>(info.seccomp.nr);
    const auto* a = info.seccomp.args;
    entry.number = nr;
    entry.name.clear();
    entry.new_name.clear();
    entry.open_flags = entry.open_mode = 0;
    entry.changes_file = false;
    entry.fd = -1;
    const auto path = [&](int i) { return child_string(tid, a[i]); };
    const auto fd_name = [&](int i) {
      const auto found = names_.find(static_cast<int>(a[i]));
      return found == names_.end() ? std::string() : found->second;
    };
    switch (nr) {
      case SYS_openat:
        entry.name = path(1);
        entry.open_flags = static_cast<long>(a[2]);
        entry.open_mode = static_cast<long>(a[3]);
        entry.changes_file = (entry.open_flags & (O_CREAT | O_TRUNC)) != 0;
        break;
      case SYS_write:
      case SYS_pwrite64:
      case SYS_writev:
      case SYS_pwritev:
      case SYS_pwritev2:
      case SYS_ftruncate:
      case SYS_fallocate:
      case SYS_fchmod:
        entry.name = fd_name(0);
        entry.fd = static_cast<long>(a[0]);
        entry.changes_file = !entry.name.empty();
        break;
      case SYS_unlinkat:
      case SYS_mkdirat:
        entry.name = path(1);
        entry.changes_file = true;
        break;
      case SYS_renameat:
      case SYS_renameat2:
        entry.name = path(1);
        entry.new_name = path(3);
        entry.changes_file = true;
        break;
#ifdef SYS_open
      case SYS_open:
      case SYS_creat:
        entry.name = path(0);
        entry.open_flags = nr == SYS_creat ? O_CREAT | O_TRUNC | O_WRONLY : static_cast<long>(a[1]);
        entry.open_mode = static_cast<long>(nr == SYS_creat ? a[1] : a[2]);
        entry.changes_file = (entry.open_flags & (O_CREAT | O_TRUNC)) != 0;
        break;
      case SYS_unlink:
      case SYS_mkdir:
      case SYS_chmod:
      case SYS_truncate:
        entry.name = path(0);
        entry.changes_file = true;
        break;
      case SYS_rename:
        entry.name = path(0);
        entry.new_name = path(1);
        entry.changes_file = true;
        break;
#endif
      case SYS_close:
        names_.erase(static_cast<int>(a[0]));
        break;
      case SYS_dup:
        entry.name = fd_name(0);
        break;
      default:
        break;
    }
    pending_[tid] = entry;
  }

  // Whether the call makes a descriptor whose name the tracer should learn at its exit.
  static bool makes_descriptor(const SyscallEntry& e) {
    if (e.name.empty()) return false;
#ifdef SYS_open
    if (e.number == SYS_open || e.number == SYS_creat) return true;
#endif
    return e.number == SYS_openat || e.number == SYS_dup;
  }

  // At the exit of such a call in thread tid: the descriptor made gets the name.
  void returned(pid_t tid, const __ptrace_syscall_info& info) {
    const SyscallEntry& call = pending_[tid];
    if (makes_descriptor(call) && !info.exit.is_error && info.exit.rval >= 0)
      names_[static_cast<int>(info.exit.rval)] = call.name;
    pending_.erase(tid);
  }

 private:
  std::map<int, std::string> names_;       // the descriptors' names (shared by all threads)
  std::map<pid_t, SyscallEntry> pending_;  // each thread's call under way
};

}  // namespace

std::string cli_program() {
  const char* dir = std::getenv("KELVORU_BUILD_DIR");
  return dir != nullptr ? std::string(dir) + "/kelvoru-cli" : KELVORU_CLI;
}

bool running_as_root() { return ::geteuid() == 0; }

namespace {

// True when others may pass every directory down to path and execute path itself.
bool others_can_execute(const std::string& path) {
  for (size_t end = path.find('/', 1); end != std::string::npos; end = path.find('/', end + 1)) {
    struct stat st;
    if (::stat(path.substr(0, end).c_str(), &st) != 0 || (st.st_mode & S_IXOTH) == 0) return false;
  }
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IXOTH) != 0;
}

// The program a launch runs. An unprivileged run cannot execute a build that lies below a
// directory closed to others (a checkout in a `mktemp -d` directory, say): it runs a copy in a
// directory of its own, made once and removed at exit.
std::string program_for(const Launch& launch) {
  if (!launch.unprivileged || !running_as_root()) return cli_program();
  static const std::string program = [] {
    const std::string built = cli_program();
    if (others_can_execute(built)) return built;
    static std::string dir = "/tmp/kelvoru-cli-XXXXXX";
    if (::mkdtemp(dir.data()) == nullptr) return built;
    ::chmod(dir.c_str(), 0755);
    const std::string copy = dir + "/kelvoru-cli";
    std::filesystem::copy_file(built, copy);
    ::chmod(copy.c_str(), 0755);
    std::atexit([] { std::filesystem::remove_all(dir); });
    return copy;
  }();
  return program;
}

}  // namespace

void hand_over(const std::string& dir) {
  const std::string parent = dir.substr(0, dir.rfind('/'));
  ::chmod(parent.empty() ? "/" : parent.c_str(), 0755);
  if (!running_as_root()) return;
  (void)!::lchown(dir.c_str(), unprivileged_user, unprivileged_user);
  for (const auto& [name, what] : snapshot(dir))
    (void)!::lchown((dir + "/" + name).c_str(), unprivileged_user, unprivileged_user);
}

Ended run_cli(const Launch& launch) {
  Outputs outputs;
  Ended ended;
  const std::string program = program_for(launch);
  const pid_t pid = ::fork();
  if (pid == 0) exec_child(launch, program, outputs, false);
  int status = 0;
  ::waitpid(pid, &status, 0);
  record_end(status, ended);
  ended.out = read_all(outputs.out);
  ended.err = read_all(outputs.err);
  return ended;
}

Ended run_traced(const Launch& launch, const std::function<Step(const SyscallEntry&)>& at_entry) {
  Outputs outputs;
  Ended ended;
  const std::string program = program_for(launch);
  const pid_t pid = ::fork();
  if (pid == 0) exec_child(launch, program, outputs, true);
  int status = 0;
  ::waitpid(pid, &status, 0);  // the stop at exec
  if (!WIFSTOPPED(status)) {
    record_end(status, ended);
    return ended;
  }
  // Threads the program starts (the transform's work pool) are traced too: the filter holds for
  // them, and a filtered call without a tracer would fail.
  ::ptrace(PTRACE_SETOPTIONS, pid, nullptr,
           reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_TRACESECCOMP |
                                   PTRACE_O_TRACECLONE | PTRACE_O_EXITKILL));
  ChildFiles files;
  SyscallEntry entry;
  long changes = 0;
  pid_t tid = pid;
  int deliver = 0;
  bool to_exit = false;  // resume so that the call's exit stops too (a descriptor is made)
  for (;;) {
    ::ptrace(to_exit ? PTRACE_SYSCALL : PTRACE_CONT, tid, nullptr,
             reinterpret_cast<void*>(static_cast<long>(deliver)));
    deliver = 0;
    to_exit = false;
    for (;;) {  // the next stop of a thread that must be handled here
      tid = ::waitpid(-1, &status, __WALL);
      if (tid < 0 || WIFSTOPPED(status) || tid == pid) break;
    }
    if (tid < 0 || !WIFSTOPPED(status)) break;  // the program has ended
    const int event = status >> 16;
    const int sig = WSTOPSIG(status);
    const bool call_stop = sig == (SIGTRAP | 0x80) || event == PTRACE_EVENT_SECCOMP;
    if (!call_stop) {
      // A new thread's first stop, a clone event, or a signal of the program's own.
      if (event == 0 && sig != SIGTRAP && sig != SIGSTOP) deliver = sig;
      continue;
    }
    __ptrace_syscall_info info{};
    if (::ptrace(PTRACE_GET_SYSCALL_INFO, tid, reinterpret_cast<void*>(sizeof info), &info) <= 0)
      continue;
    if (info.op == PTRACE_SYSCALL_INFO_EXIT) {
      files.returned(tid, info);
      continue;
    }
    if (info.op != PTRACE_SYSCALL_INFO_SECCOMP) continue;
    files.describe(tid, info, entry);
    entry.process = pid;
    entry.changes_before = changes;
    if (entry.changes_file) ++changes;
    const Step step = at_entry(entry);
    if (step == Step::shorten) shorten_write(tid);
    if (step == Step::kill) {
      ::kill(pid, SIGKILL);
      ended.killed = true;
      // Every thread is reaped; the leader's end comes last.
      for (pid_t ended_tid; (ended_tid = ::waitpid(-1, &status, __WALL)) >= 0;) {
        if (ended_tid == pid && (WIFEXITED(status) || WIFSIGNALED(status))) break;
      }
      break;
    }
    to_exit = ChildFiles::makes_descriptor(entry);
  }
  record_end(status, ended);
  ended.out = read_all(outputs.out);
  ended.err = read_all(outputs.err);
  return ended;
}

std::vector<std::pair<std::string, std::string>> snapshot(const std::string& dir) {
  std::vector<std::pair<std::string, std::string>> files;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return files;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = dir + "/" + name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) continue;
    std::string what = "<other>";
    if (S_ISREG(st.st_mode)) {
      what = read_file(path);
    } else if (S_ISDIR(st.st_mode)) {
      what = "<dir>";
    } else if (S_ISLNK(st.st_mode)) {
      char target[4096];
      const ssize_t n = ::readlink(path.c_str(), target, sizeof target);
      what = "-> " + std::string(target, n > 0 ? static_cast<size_t>(n) : 0);
    }
    files.emplace_back(name, what);
  }
  ::closedir(d);
  std::sort(files.begin(), files.end());
  return files;
}
