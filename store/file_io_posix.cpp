// file_io's system calls on POSIX: descriptors opened with O_NOFOLLOW and checked before use,
// positioned transfers with pread and pwritev.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

#include "store/file_io_system.h"

namespace {

// Checks a descriptor just opened with O_NONBLOCK: a regular file, with one link when it is to
// be written; then puts it back in blocking mode. Otherwise closes it and sets errno.
int checked(int fd, bool written) {
  // A failed open passes through with the errno that open set.
  if (fd < 0) return fd;
  struct stat st;
  int fault = 0;
  // The checks run in order: fstat, then kind, then the link count for a written file, then the
  // blocking mode.
  if (::fstat(fd, &st) != 0) {
    fault = errno;
  } else if (!S_ISREG(st.st_mode)) {
    fault = EINVAL;
  } else if (written && st.st_nlink != 1) {
    fault = EMLINK;
  } else {
    const int flags = ::fcntl(fd, F_GETFL);
    // O_NONBLOCK was only needed for the open itself; later reads and writes must wait for their
    // bytes.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) fault = errno;
  }
  // Any failed check closes the descriptor and restores the fault, which close could otherwise
  // overwrite.
  if (fault == 0) return fd;
  ::close(fd);
  errno = fault;
  return -1;
}

}  // namespace

FILE* system_open_stream(const char* name, IoMode mode) {
  int flags = O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
  const char* fmode = "rb";
  switch (mode) {
    case IoMode::read:
      flags |= O_RDONLY;
      fmode = "rb";
      break;
    case IoMode::write:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      fmode = "w+b";
      break;
    case IoMode::append:
      flags |= O_WRONLY | O_CREAT | O_APPEND;
      fmode = "ab";
      break;
    case IoMode::create_new:
      flags |= O_RDWR | O_CREAT | O_EXCL;
      fmode = "w+b";
      break;
  }
  // Reading is the one mode that accepts a file with more than one link.
  const int fd = checked(::open(name, flags, 0666), mode != IoMode::read);
  if (fd < 0) return nullptr;
  FILE* f = ::fdopen(fd, fmode);
  if (f == nullptr) {
    const int e = errno;
    ::close(fd);
    errno = e;
  }
  return f;
}

int system_open_descriptor(const char* name, bool create) {
  const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT : 0);
  return checked(::open(name, flags, 0666), true);
}

int system_create_descriptor(const char* name) {
  // O_CREAT with O_EXCL fails with EEXIST for any name already there, a link included, so the
  // descriptor is always a new file and is not checked.
  const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_CREAT | O_EXCL;
  return ::open(name, flags, 0666);
}

int64_t system_read_at(int fd, void* block, size_t bytes, int64_t offset) {
  return ::pread(fd, block, bytes, offset);
}

int64_t system_write_at(int fd, const IoPart* parts, int count, int64_t offset) {
  iovec vectors[2];
  // At most two parts; iovec takes a non-const base, but pwritev only reads from it.
  for (int i = 0; i < count; ++i) vectors[i] = {const_cast<void*>(parts[i].at), parts[i].bytes};
  return ::pwritev(fd, vectors, count, offset);
}

bool system_sync(FILE* f) { return ::fsync(fileno(f)) == 0; }

bool system_set_size(int fd, int64_t size) { return ::ftruncate(fd, size) == 0; }

Allocation system_allocate(int fd, int64_t size) {
  if (::fallocate(fd, 0, 0, size) == 0) return Allocation::done;
  // Only EOPNOTSUPP and ENOSYS send the caller to writing zeros; any other error, a full disk
  // among them, is a failure.
  return errno == EOPNOTSUPP || errno == ENOSYS ? Allocation::unsupported : Allocation::failed;
}

bool system_close_descriptor(int fd) { return ::close(fd) == 0; }

bool system_remove(const char* name) { return ::unlink(name) == 0 || errno == ENOENT; }

bool system_rename(const char* from, const char* to) { return ::rename(from, to) == 0; }
