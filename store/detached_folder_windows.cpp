// The detached folder on Windows: a new folder under the user's temporary folder, entered by
// SetCurrentDirectoryW and, once left, emptied and removed. Unnamed scratch files are
// temporary files there that the system deletes when their handle closes.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
#include <string>

#include "store/detached_folder.h"
#include "system/win32_support.h"

namespace {

// GetTempPathW returns the length without the terminator, or the size it needs when the buffer is
// too short; a length over MAX_PATH, or 0 on failure, falls back to the working folder ".\".
std::wstring temporary_folder() {
  wchar_t path[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, path);
  return length > 0 && length <= MAX_PATH ? std::wstring(path, length) : std::wstring(L".\\");
}

}  // namespace

struct DetachedFolder::State {
  std::wstring home;
  std::wstring folder;
  bool entered = false;
};

DetachedFolder::DetachedFolder() : state_(std::make_unique<State>()) {
  wchar_t home[MAX_PATH + 1];
  const DWORD length = GetCurrentDirectoryW(MAX_PATH + 1, home);
  // A home path that cannot be read, or is longer than MAX_PATH, leaves no folder made and entered
  // false.
  if (length == 0 || length > MAX_PATH) return;
  state_->home.assign(home, length);
  const std::wstring base = temporary_folder() + L"kelvoru-reference-" +
                            std::to_wstring(GetCurrentProcessId()) + L"-";
  // CreateDirectoryW fails on a name that is taken, so up to 100 names (the tick count plus the
  // try) are tried until one is made.
  for (unsigned tries = 0; tries < 100 && state_->folder.empty(); ++tries) {
    const std::wstring folder = base + std::to_wstring(GetTickCount64() + tries);
    if (CreateDirectoryW(folder.c_str(), nullptr)) state_->folder = folder;
  }
  state_->entered = !state_->folder.empty() && SetCurrentDirectoryW(state_->folder.c_str());
}

// Goes home first, since the folder a program works in cannot be removed. It then deletes the
// plain files, skipping entries marked as folders.
DetachedFolder::~DetachedFolder() {
  if (state_->entered) SetCurrentDirectoryW(state_->home.c_str());
  if (state_->folder.empty()) return;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((state_->folder + L"\\*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        DeleteFileW((state_->folder + L"\\" + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  RemoveDirectoryW(state_->folder.c_str());
}

bool DetachedFolder::entered() const { return state_->entered; }

// Share mode 0 keeps others from opening the file, CREATE_ALWAYS takes over a leftover of the same
// name, and delete-on-close removes it when the handle closes.
int unnamed_scratch_file(const char* name) {
  const std::wstring path = temporary_folder() + L"kelvoru-" +
                            std::to_wstring(GetCurrentProcessId()) + L"-" + wide_text(name);
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    set_errno_from_last_error();
    return -1;
  }
  // On success the descriptor owns the handle; when the conversion fails, the handle is closed
  // here instead.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDWR | _O_BINARY);
  if (fd < 0) CloseHandle(h);
  return fd;
}
