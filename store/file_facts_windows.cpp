// file_facts on Windows: the facts from GetFileInformationByHandle on a handle opened without
// following a reparse point (or following it, for followed_facts); the owner is always the
// user and a file's writability is its read-only attribute. Names are wide.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cerrno>

#include "store/file_facts.h"
#include "system/win32_support.h"

namespace {

// _get_osfhandle answers INVALID_HANDLE_VALUE for a descriptor the C runtime does not know, which
// descriptor_facts turns into EBADF.
HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// 100-nanosecond ticks since 1601 to nanoseconds since 1970.
int64_t epoch_ns(FILETIME t) {
  // The two 32-bit halves joined into one tick count: high 1 and low 5 give 4294967301 ticks.
  const int64_t ticks = (static_cast<int64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  // A FILETIME exactly at the offset gives 0, one tick later gives 100 ns, and a time before 1970
  // comes out negative.
  return (ticks - 116444736000000000LL) * 100;
}

bool handle_facts(HANDLE h, FileFacts& facts) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(h, &info)) {
    set_errno_from_last_error();
    return false;
  }
  const DWORD a = info.dwFileAttributes;
  // The reparse point is tested first, so a link to a folder reports as a link; the folder test
  // comes before GetFileType, which answers FILE_TYPE_DISK for a folder too and would make it
  // regular.
  if (a & FILE_ATTRIBUTE_REPARSE_POINT) facts.kind = FileKind::link;
  else if (a & FILE_ATTRIBUTE_DIRECTORY) facts.kind = FileKind::directory;
  else if (GetFileType(h) == FILE_TYPE_DISK) facts.kind = FileKind::regular;
  else facts.kind = FileKind::other;
  facts.links = info.nNumberOfLinks;
  // Ownership is not asked of the system: the facts always say the user owns the file.
  facts.own = true;
  facts.size = (static_cast<int64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  FILE_STANDARD_INFO standard{};
  // When the extended query fails, the room on the disk is taken to be the file's length.
  facts.allocated = GetFileInformationByHandleEx(h, FileStandardInfo, &standard, sizeof standard)
                        ? standard.AllocationSize.QuadPart
                        : facts.size;
  // The volume's serial number and the file index together tell whether two names reach the same
  // file.
  facts.device = info.dwVolumeSerialNumber;
  facts.index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  facts.modified_ns = epoch_ns(info.ftLastWriteTime);
  return true;
}

// Opens a handle only long enough to read the facts; follow decides whether a reparse point at the
// name is opened itself or what it points to.
bool path_facts(const char* name, bool follow, FileFacts& facts) {
  const std::wstring wide = wide_text(name);
  // An empty wide name is reported as a missing file instead of being handed to CreateFileW.
  if (wide.empty()) {
    errno = ENOENT;
    return false;
  }
  // No access asked: the facts only, even of a file another program holds.
  HANDLE h = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT),
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    set_errno_from_last_error();
    return false;
  }
  // errno is kept across CloseHandle, so the caller sees why the facts failed and not what the
  // close left.
  const bool known = handle_facts(h, facts);
  const int error = errno;
  CloseHandle(h);
  errno = error;
  return known;
}

}  // namespace

bool name_facts(const char* name, FileFacts& facts) { return path_facts(name, false, facts); }

bool followed_facts(const char* name, FileFacts& facts) { return path_facts(name, true, facts); }

bool descriptor_facts(int fd, FileFacts& facts) {
  HANDLE h = handle_of(fd);
  if (h == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return false;
  }
  // The handle belongs to the descriptor, so it is not closed here.
  return handle_facts(h, facts);
}

bool stream_facts(FILE* f, FileFacts& facts) { return descriptor_facts(_fileno(f), facts); }

bool may_write(const char* name) {
  const DWORD a = GetFileAttributesW(wide_text(name).c_str());
  if (a == INVALID_FILE_ATTRIBUTES) {
    set_errno_from_last_error();
    return false;
  }
  // A folder's read-only attribute does not keep files from being made in it.
  return (a & FILE_ATTRIBUTE_DIRECTORY) || !(a & FILE_ATTRIBUTE_READONLY);
}

// Nothing is flushed here; the answer is always success.
bool sync_working_folder() { return true; }

int open_for_reading(const char* name, bool follow) {
  const std::wstring wide = wide_text(name);
  if (wide.empty()) {
    errno = ENOENT;
    return -1;
  }
  // Without FILE_FLAG_BACKUP_SEMANTICS a folder cannot be opened, so a folder at the name makes
  // this fail.
  HANDLE h = CreateFileW(wide.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL | (follow ? 0 : FILE_FLAG_OPEN_REPARSE_POINT), nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    set_errno_from_last_error();
    return -1;
  }
  // On success the descriptor owns the handle and _close releases it; on failure the handle is
  // still ours and is closed.
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDONLY | _O_BINARY);
  if (fd < 0) CloseHandle(h);
  return fd;
}

int64_t read_some(int fd, void* block, size_t bytes) {
  DWORD got = 0;
  // A DWORD length is capped at 1 GiB: asking for 3 GiB reads at most 1 GiB, and the caller must
  // call again for the rest.
  const DWORD want = bytes > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes);
  if (!ReadFile(handle_of(fd), block, want, &got, nullptr)) {
    set_errno_from_last_error();
    return -1;
  }
  return got;
}

// Closing keeps errno, so an earlier failure's reason survives the cleanup.
void close_descriptor(int fd) {
  const int error = errno;
  _close(fd);
  errno = error;
}

// _dup gives a second descriptor on the same file, which the caller must close on its own.
int copy_descriptor(FILE* f) { return _dup(_fileno(f)); }

bool set_descriptor_size(int fd, int64_t size) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = size;
  if (SetFileInformationByHandle(handle_of(fd), FileEndOfFileInfo, &end, sizeof end)) return true;
  set_errno_from_last_error();
  return false;
}

// Owner and mode are not carried over; these three succeed or do nothing.
bool take_owner_and_mode(int, const FileFacts&) { return true; }
int stream_descriptor(FILE* f) { return _fileno(f); }
void advise_reading_in_order(int) {}

bool make_empty_file(const char* name) {
  const std::wstring wide = wide_text(name);
  // CREATE_NEW fails when the name already exists, so this never empties an existing file.
  HANDLE h = wide.empty() ? INVALID_HANDLE_VALUE
                          : CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    if (wide.empty()) errno = ENOENT;
    else set_errno_from_last_error();
    return false;
  }
  CloseHandle(h);
  return true;
}

bool rename_to_new_name(const char* from, const char* to) {
  const std::wstring wide_from = wide_text(from), wide_to = wide_text(to);
  if (wide_from.empty() || wide_to.empty()) {
    errno = ENOENT;
    return false;
  }
  // Without MOVEFILE_REPLACE_EXISTING the move fails when to exists; MOVEFILE_WRITE_THROUGH
  // returns only after the move has reached the disk.
  if (MoveFileExW(wide_from.c_str(), wide_to.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  set_errno_from_last_error();
  return false;
}
