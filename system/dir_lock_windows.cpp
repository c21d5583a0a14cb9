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
}

DirLock::~DirLock() {
  if (fd_ < 0) return;
  locks_held.fetch_sub(1);
  ReleaseSemaphore(as_handle(fd_), 1, nullptr);
  CloseHandle(as_handle(fd_));
}

bool dir_lock_held() { return locks_held.load() > 0; }
