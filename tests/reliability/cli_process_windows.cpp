// Runs the built kelvoru-cli.exe on Windows: CreateProcessW with stdout and stderr on temporary
// files, in a job object that ends the program if this process ends first (the job's handle
// closes) and caps its memory when the launch asks; a loop that waits for it a millisecond at a
// time ends it with TerminateProcess when the run hangs or the test's watch asks.
#include <windows.h>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "reliability/cli_process.h"
#include "support/temp_dir.h"

namespace {

std::wstring wide(const std::string& utf8) {
  if (utf8.empty()) return L"";
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), w.data(), n);
  return w;
}

std::string utf8(const std::wstring& w) {
  if (w.empty()) return "";
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

// One argument quoted as the C runtime's command-line parser reads it back: backslashes are
// literal except before a quote, where each is doubled, and the quote itself escaped.
std::wstring quoted(const std::wstring& arg) {
  std::wstring q = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    q.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    q += c;
  }
  q.append(2 * backslashes, L'\\');
  return q + L"\"";
}

// A handle that closes itself.
struct Handle {
  HANDLE h = nullptr;
  explicit Handle(HANDLE handle) : h(handle == INVALID_HANDLE_VALUE ? nullptr : handle) {}
  ~Handle() {
    if (h != nullptr) CloseHandle(h);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
};

// A temporary file the child inherits as its stdout or stderr; removed when its last handle
// closes.
HANDLE capture_file() {
  wchar_t folder[MAX_PATH + 1];
  wchar_t name[MAX_PATH + 1];
  if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"kcp", 0, name) == 0)
    return INVALID_HANDLE_VALUE;
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherited,
                     CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

// The whole content of a file handle from its start.
std::string read_all(HANDLE file) {
  std::string bytes;
  if (SetFilePointer(file, 0, nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return bytes;
  char block[4096];
  DWORD got = 0;
  while (ReadFile(file, block, sizeof block, &got, nullptr) && got > 0) bytes.append(block, got);
  return bytes;
}

// The job the program runs in: ended with its last handle; its memory capped when asked.
HANDLE job_for(const Launch& launch) {
  HANDLE job = CreateJobObjectW(nullptr, nullptr);
  if (job == nullptr) return job;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  if (launch.address_space != 0) {
    limits.BasicLimitInformation.LimitFlags |= JOB_OBJECT_LIMIT_PROCESS_MEMORY;
    limits.ProcessMemoryLimit = static_cast<SIZE_T>(launch.address_space);
  }
  SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  return job;
}

}  // namespace

std::string cli_program() {
  if (const char* dir = std::getenv("KELVORU_BUILD_DIR")) return std::string(dir) + "/kelvoru-cli.exe";
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (n < self.size()) {
      self.resize(n);
      break;
    }
    self.resize(self.size() * 2);
  }
  const std::filesystem::path tests_folder = std::filesystem::path(self).parent_path();
  return utf8((tests_folder.parent_path() / L"kelvoru-cli.exe").wstring());
}

Ended run_watched(const Launch& launch, const std::function<bool(double seconds)>& watch) {
  Ended ended;
  const Handle out(capture_file()), err(capture_file());
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const Handle in(CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                              OPEN_EXISTING, 0, nullptr));
  const Handle job(job_for(launch));
  if (out.h == nullptr || err.h == nullptr || in.h == nullptr || job.h == nullptr) {
    ended.err = "the harness could not make the run's files or job";
    return ended;
  }

  std::wstring command = quoted(wide(cli_program()));
  for (const std::string& a : launch.args) command += L" " + quoted(wide(a));
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = in.h;
  start.hStdOutput = out.h;
  start.hStdError = err.h;
  PROCESS_INFORMATION child{};
  const std::wstring dir = wide(launch.dir);
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE,
                      CREATE_SUSPENDED | CREATE_UNICODE_ENVIRONMENT, nullptr, dir.c_str(), &start,
                      &child)) {
    ended.err = "the harness could not start " + cli_program();
    return ended;
  }
  const Handle process(child.hProcess), thread(child.hThread);
  // In the job before it runs a single instruction: whatever happens to this test, the job's
  // handle closes with it and takes the program along.
  AssignProcessToJobObject(job.h, process.h);
  ResumeThread(thread.h);

  const ULONGLONG started = GetTickCount64();
  for (;;) {
    if (WaitForSingleObject(process.h, 1) != WAIT_TIMEOUT) break;
    const ULONGLONG ms = GetTickCount64() - started;
    const bool hangs = ms >= launch.timeout * 1000ull;
    if (hangs || watch(static_cast<double>(ms) / 1000)) {
      TerminateProcess(process.h, hangs ? 142 : 137);
      WaitForSingleObject(process.h, INFINITE);
      ended.killed = true;
      break;
    }
  }
  DWORD code = 0;
  GetExitCodeProcess(process.h, &code);
  assert(code != STILL_ACTIVE);
  ended.status = static_cast<int>(code);
  ended.out = read_all(out.h);
  ended.err = read_all(err.h);
  return ended;
}

Ended run_cli(const Launch& launch) {
  return run_watched(launch, [](double) { return false; });
}

std::vector<std::pair<std::string, std::string>> snapshot(const std::string& dir) {
  namespace fs = std::filesystem;
  std::vector<std::pair<std::string, std::string>> files;
  std::error_code error;
  for (const fs::directory_entry& e : fs::directory_iterator(fs::u8path(dir), error)) {
    const fs::file_status status = e.symlink_status(error);
    std::string what = "<other>";
    if (fs::is_regular_file(status)) {
      what = read_file(utf8(e.path().wstring()));
    } else if (fs::is_directory(status)) {
      what = "<dir>";
    } else if (fs::is_symlink(status)) {
      what = "-> " + utf8(fs::read_symlink(e.path(), error).wstring());
    }
    files.emplace_back(utf8(e.path().filename().wstring()), what);
  }
  std::sort(files.begin(), files.end());
  return files;
}
