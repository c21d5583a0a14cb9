// The folder lock on Windows, where a folder cannot be locked itself: a semaphore of one
// count named after the folder's identity (its volume's serial number and its file index),
// taken without waiting. A folder reached by two names has one identity, so one lock. The
// system closes the handle when the process ends, however it ends, and the name goes with
// its last handle.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cwchar>

#include "system/dir_lock.h"

namespace {

std::atomic<int> locks_held{0};
// The first lock held and its folder's path when locked, wide for the system and UTF-8 to show.
std::atomic<int> first_lock{-1};
wchar_t first_wide[MAX_PATH] = L"";
char first_path[4 * MAX_PATH] = "";

// Handles fit in 32 bits on 64-bit Windows (they are shared with 32-bit processes), so the
// lock keeps its handle in the int that holds the descriptor on POSIX.
int as_int(HANDLE h) { return static_cast<int>(reinterpret_cast<intptr_t>(h)); }
HANDLE as_handle(int fd) { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(fd)); }

}  // namespace

DirLock::DirLock() {
  HANDLE folder = CreateFileW(L".", FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = folder != INVALID_HANDLE_VALUE && GetFileInformationByHandle(folder, &info);
  if (folder != INVALID_HANDLE_VALUE) CloseHandle(folder);
  if (!known) {
    failure_ = Failure::unusable;
    return;
  }
  wchar_t name[80];
  std::swprintf(name, sizeof name / sizeof name[0], L"Local\\kelvoru-folder-%08lx-%08lx%08lx",
                info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow);
  HANDLE lock = CreateSemaphoreW(nullptr, 1, 1, name);
  if (lock == nullptr) {
    failure_ = Failure::unusable;
    return;
  }
  if (WaitForSingleObject(lock, 0) != WAIT_OBJECT_0) {
    CloseHandle(lock);
    failure_ = Failure::busy;
    return;
  }
  fd_ = as_int(lock);
  locks_held.fetch_add(1);
  int none = -1;
  if (first_lock.load() == -1) {
    const DWORD length = GetCurrentDirectoryW(MAX_PATH, first_wide);
    if (length == 0 || length >= MAX_PATH ||
        WideCharToMultiByte(CP_UTF8, 0, first_wide, -1, first_path, sizeof first_path, nullptr,
                            nullptr) == 0) {
      first_wide[0] = L'\0';
      first_path[0] = '\0';
    }
  }
  first_lock.compare_exchange_strong(none, fd_);
}

DirLock::~DirLock() {
  if (fd_ < 0) return;
  locks_held.fetch_sub(1);
  int mine = fd_;
  if (first_lock.compare_exchange_strong(mine, -1)) {
    first_wide[0] = L'\0';
    first_path[0] = '\0';
  }
  ReleaseSemaphore(as_handle(fd_), 1, nullptr);
  CloseHandle(as_handle(fd_));
}

bool dir_lock_held() { return locks_held.load() > 0; }

// The lock holds no handle of the folder itself, so its removal shows as its path gone.
bool dir_lock_folder_removed() {
  if (first_lock.load() < 0 || first_wide[0] == L'\0') return false;
  if (GetFileAttributesW(first_wide) != INVALID_FILE_ATTRIBUTES) return false;
  const DWORD error = GetLastError();
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

const char* dir_lock_folder() { return first_lock.load() >= 0 ? first_path : ""; }
