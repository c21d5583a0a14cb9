// file_io's system calls on Windows: files opened by CreateFileW (wide names, so any folder
// name works) in binary mode, never through a link (a reparse point at the name is refused),
// shared for reading, writing and deleting as POSIX files are; positioned transfers by the
// system's NtReadFile and NtWriteFile at an offset; a rename that replaces the target
// (MoveFileExW).
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <winternl.h>

#include <cerrno>

#include "store/file_io_system.h"
#include "system/win32_support.h"

namespace {

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// The positioned transfers of ntdll (documented with the driver kit, not declared by the user
// headers). ReadFile and WriteFile with an offset in an OVERLAPPED hand the OVERLAPPED on as
// the transfer's completion key, and Wine then asks its server, for every transfer, whether a
// completion port waits for it: about 10 µs a call against 0.5 µs without (docs/performance.md),
// and a run makes thousands. These calls, with no event, routine or key, are ReadFile's and
// WriteFile's very transfers without that: on the run's handles, which are synchronous, each
// returns when its bytes have moved, at the offset given, whatever the file pointer.
extern "C" NTSTATUS NTAPI NtReadFile(HANDLE file, HANDLE event, PIO_APC_ROUTINE routine,
                                     PVOID context, PIO_STATUS_BLOCK status, PVOID buffer,
                                     ULONG length, PLARGE_INTEGER offset, PULONG key);
extern "C" NTSTATUS NTAPI NtWriteFile(HANDLE file, HANDLE event, PIO_APC_ROUTINE routine,
                                      PVOID context, PIO_STATUS_BLOCK status, const void* buffer,
                                      ULONG length, PLARGE_INTEGER offset, PULONG key);

// NtReadFile's answer at or past the end of the file (ntstatus.h's STATUS_END_OF_FILE, whose
// header clashes with windows.h).
constexpr NTSTATUS kEndOfFile = static_cast<NTSTATUS>(0xC0000011);

// A transfer's failure as errno.
void set_errno_from_status(NTSTATUS status) {
  SetLastError(RtlNtStatusToDosError(status));
  set_errno_from_last_error();
}

// At most 1 GiB per transfer: the length is 32 bits, and file_io's loops complete a short one.
ULONG transfer_length(size_t bytes) {
  return bytes > (1u << 30) ? (1u << 30) : static_cast<ULONG>(bytes);
}

// Opens name with CreateFileW and checks it as the POSIX side does: a regular file (no
// folder, no device, no reparse point), with one link when it is written. Returns a C runtime
// descriptor in binary mode, or −1 with errno set.
int checked_open(const char* name, DWORD access, DWORD disposition, bool written, int crt_flags) {
  const std::wstring wide = wide_text(name);
  if (wide.empty()) {
    errno = ENOENT;
    return -1;
  }
  HANDLE h = CreateFileW(wide.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    set_errno_from_last_error();
    return -1;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  int fault = 0;
  if (!GetFileInformationByHandle(h, &info)) {
    set_errno_from_last_error();
    fault = errno;
  } else if (GetFileType(h) != FILE_TYPE_DISK ||
             (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
    fault = EINVAL;
  } else if (written && info.nNumberOfLinks != 1) {
    fault = EMLINK;
  }
  if (fault == 0) {
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), crt_flags | _O_BINARY);
    if (fd >= 0) return fd;
    fault = errno;
  }
  CloseHandle(h);
  errno = fault;
  return -1;
}

}  // namespace

FILE* system_open_stream(const char* name, IoMode mode) {
  int fd = -1;
  const char* fmode = "rb";
  switch (mode) {
    case IoMode::read:
      fd = checked_open(name, GENERIC_READ, OPEN_EXISTING, false, _O_RDONLY);
      break;
    case IoMode::write:
      fd = checked_open(name, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, true, _O_RDWR);
      if (fd >= 0 && !SetEndOfFile(handle_of(fd))) {
        set_errno_from_last_error();
        const int e = errno;
        _close(fd);
        errno = e;
        fd = -1;
      }
      fmode = "w+b";
      break;
    case IoMode::append:
      fd = checked_open(name, FILE_APPEND_DATA | SYNCHRONIZE, OPEN_ALWAYS, true,
                        _O_WRONLY | _O_APPEND);
      fmode = "ab";
      break;
    case IoMode::create_new:
      fd = checked_open(name, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, true, _O_RDWR);
      fmode = "w+b";
      break;
  }
  if (fd < 0) return nullptr;
  FILE* f = _fdopen(fd, fmode);
  if (f == nullptr) {
    const int e = errno;
    _close(fd);
    errno = e;
  }
  return f;
}

int system_open_descriptor(const char* name, bool create) {
  return checked_open(name, GENERIC_READ | GENERIC_WRITE, create ? OPEN_ALWAYS : OPEN_EXISTING,
                      true, _O_RDWR);
}

int system_create_descriptor(const char* name) {
  return checked_open(name, GENERIC_READ | GENERIC_WRITE, CREATE_NEW, true, _O_RDWR);
}

int64_t system_read_at(int fd, void* block, size_t bytes, int64_t offset) {
  IO_STATUS_BLOCK done{};
  LARGE_INTEGER at{};
  at.QuadPart = offset;
  const NTSTATUS status = NtReadFile(handle_of(fd), nullptr, nullptr, nullptr, &done, block,
                                     transfer_length(bytes), &at, nullptr);
  if (NT_SUCCESS(status)) return static_cast<int64_t>(done.Information);
  if (status == kEndOfFile) return 0;
  set_errno_from_status(status);
  return -1;
}

// Writes the first part only: a short transfer, which file_io's loop completes.
int64_t system_write_at(int fd, const IoPart* parts, int, int64_t offset) {
  IO_STATUS_BLOCK done{};
  LARGE_INTEGER at{};
  at.QuadPart = offset;
  const NTSTATUS status = NtWriteFile(handle_of(fd), nullptr, nullptr, nullptr, &done, parts->at,
                                      transfer_length(parts->bytes), &at, nullptr);
  if (NT_SUCCESS(status)) return static_cast<int64_t>(done.Information);
  set_errno_from_status(status);
  return -1;
}

bool system_sync(FILE* f) {
  if (FlushFileBuffers(handle_of(_fileno(f)))) return true;
  set_errno_from_last_error();
  return false;
}

bool system_set_size(int fd, int64_t size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = size;
  if (SetFileInformationByHandle(handle_of(fd), FileEndOfFileInfo, &end, sizeof end)) return true;
  set_errno_from_last_error();
  return false;
}

// Room on the disk for size bytes, then the file extended to them (it reads as zeros there).
Allocation system_allocate(int fd, int64_t size) {
  FILE_ALLOCATION_INFO room{};
  room.AllocationSize.QuadPart = size;
  if (!SetFileInformationByHandle(handle_of(fd), FileAllocationInfo, &room, sizeof room)) {
    set_errno_from_last_error();
    return errno == ENOSPC ? Allocation::failed : Allocation::unsupported;
  }
  LARGE_INTEGER length{};
  if (GetFileSizeEx(handle_of(fd), &length) && length.QuadPart >= size) return Allocation::done;
  return system_set_size(fd, size) ? Allocation::done : Allocation::failed;
}

bool system_close_descriptor(int fd) { return _close(fd) == 0; }

bool system_remove(const char* name) {
  if (DeleteFileW(wide_text(name).c_str())) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return true;
  set_errno_from_last_error();
  return false;
}

bool system_rename(const char* from, const char* to) {
  if (MoveFileExW(wide_text(from).c_str(), wide_text(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return true;
  }
  set_errno_from_last_error();
  return false;
}
