// file_io: opening with O_NOFOLLOW, all-or-nothing reads and writes, and the fault seam.
#include "store/file_io.h"

#include <sys/uio.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/file_io_seam.h"

namespace {

// Counters and armed faults of the seam. Atomic so that a worker thread and a test's
// main thread may both touch them; the cost is one relaxed increment per call.
constexpr int kOps = 6;
std::atomic<long> counts[kOps];
std::atomic<long> fail_at[kOps];

bool injected(IoOp op) {
  const int i = static_cast<int>(op);
  const long n = counts[i].fetch_add(1, std::memory_order_relaxed) + 1;
  const long k = fail_at[i].load(std::memory_order_relaxed);
  if (k > 0 && n == k) {
    errno = EIO;
    return true;
  }
  return false;
}

// The transfer seam: kind and period per operation, and the calls counted since arming.
std::atomic<int> hiccup_kind[4];
std::atomic<long> hiccup_every[4];
std::atomic<long> hiccup_calls[4];

// Called before each system call of a transfer loop that would move bytes: true when the
// call is to be interrupted; otherwise bytes may come back cut for a short transfer.
bool hiccup(IoOp op, size_t& bytes) {
  const int i = static_cast<int>(op);
  const long every = hiccup_every[i].load(std::memory_order_relaxed);
  if (every <= 0 || hiccup_calls[i].fetch_add(1, std::memory_order_relaxed) % every != 0)
    return false;
  if (hiccup_kind[i].load() == static_cast<int>(IoHiccup::interrupted)) return true;
  bytes = std::max<size_t>(1, bytes / 2);
  return false;
}

// One system call of a positioned read, through the transfer seam.
ssize_t read_some(int fd, void* at, size_t bytes, int64_t offset) {
  if (hiccup(IoOp::read, bytes)) {
    errno = EINTR;
    return -1;
  }
  return ::pread(fd, at, bytes, offset);
}

// One system call of a positioned write of count parts (the first one nonempty), through the
// transfer seam; a short transfer writes from the first part only.
ssize_t write_some(int fd, const iovec* parts, int count, int64_t offset) {
  size_t first = parts->iov_len;
  if (hiccup(IoOp::write, first)) {
    errno = EINTR;
    return -1;
  }
  if (first < parts->iov_len) {
    const iovec cut{parts->iov_base, first};
    return ::pwritev(fd, &cut, 1, offset);
  }
  return ::pwritev(fd, parts, count, offset);
}

// Checks a descriptor just opened with O_NONBLOCK: a regular file, with one link when it is to
// be written; then puts it back in blocking mode. Otherwise closes it and sets errno.
int checked(int fd, bool written) {
  if (fd < 0) return fd;
  struct stat st;
  int fault = 0;
  if (::fstat(fd, &st) != 0) {
    fault = errno;
  } else if (!S_ISREG(st.st_mode)) {
    fault = EINVAL;
  } else if (written && st.st_nlink != 1) {
    fault = EMLINK;
  } else {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) fault = errno;
  }
  if (fault == 0) return fd;
  ::close(fd);
  errno = fault;
  return -1;
}

}  // namespace

FILE* io_open(const char* name, IoMode mode) {
  if (injected(IoOp::open)) return nullptr;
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

bool io_read(FILE* f, void* block, size_t bytes) {
  if (injected(IoOp::read)) return false;
  if (bytes == 0) return true;
  return std::fread(block, 1, bytes, f) == bytes;
}

bool io_write(FILE* f, const void* block, size_t bytes) {
  if (injected(IoOp::write)) return false;
  if (bytes == 0) return true;
  return std::fwrite(block, 1, bytes, f) == bytes;
}

bool io_sync(FILE* f) {
  if (injected(IoOp::sync)) return false;
  return std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
}

bool io_close(FILE* f) {
  const bool fault = injected(IoOp::close);
  const bool had_error = std::ferror(f) != 0;
  const bool flushed = std::fflush(f) == 0;
  const bool closed = std::fclose(f) == 0;
  if (fault) errno = EIO;
  return !fault && !had_error && flushed && closed;
}

int io_open_descriptor(const char* name, bool create) {
  if (injected(IoOp::open)) return -1;
  const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | (create ? O_CREAT : 0);
  return checked(::open(name, flags, 0666), true);
}

int io_create_descriptor(const char* name) {
  if (injected(IoOp::open)) return -1;
  const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_CREAT | O_EXCL;
  return ::open(name, flags, 0666);
}

bool io_read_at(int fd, void* block, size_t bytes, int64_t offset) {
  if (injected(IoOp::read)) return false;
  char* at = static_cast<char*>(block);
  while (bytes > 0) {
    const ssize_t got = read_some(fd, at, bytes, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;  // an error, or the end of the file before bytes bytes
    at += got;
    offset += got;
    bytes -= static_cast<size_t>(got);
  }
  return true;
}

bool io_write_at(int fd, const void* block, size_t bytes, int64_t offset, const void* tail,
                 size_t tail_bytes) {
  if (injected(IoOp::write)) return false;
  iovec parts[2] = {{const_cast<void*>(block), bytes}, {const_cast<void*>(tail), tail_bytes}};
  iovec* next = parts;
  int left = 2;
  while (left > 0) {
    if (next->iov_len == 0) {
      ++next;
      --left;
      continue;
    }
    const ssize_t put = write_some(fd, next, left, offset);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    offset += put;
    // Skip what was written: whole parts, then the front of a part written in part.
    for (size_t done = static_cast<size_t>(put); done > 0;) {
      const size_t step = std::min(done, next->iov_len);
      next->iov_base = static_cast<char*>(next->iov_base) + step;
      next->iov_len -= step;
      done -= step;
      if (next->iov_len == 0 && done > 0) {
        ++next;
        --left;
      }
    }
  }
  return true;
}

bool io_set_size(int fd, int64_t size) {
  if (injected(IoOp::write)) return false;
  return ::ftruncate(fd, size) == 0;
}

bool io_reserve(int fd, int64_t size) {
  if (injected(IoOp::write)) return false;
  if (size <= 0 || ::fallocate(fd, 0, 0, size) == 0) return true;
  if (errno != EOPNOTSUPP && errno != ENOSYS) return false;
  static const char zeros[65536] = {};
  for (int64_t at = 0; at < size; at += static_cast<int64_t>(sizeof zeros)) {
    const int64_t left = size - at;
    const size_t chunk =
        left < static_cast<int64_t>(sizeof zeros) ? static_cast<size_t>(left) : sizeof zeros;
    if (!io_write_at(fd, zeros, chunk, at)) return false;
  }
  return true;
}

bool io_close_descriptor(int fd) {
  const bool fault = injected(IoOp::close);
  const bool closed = ::close(fd) == 0;
  if (fault) errno = EIO;
  return !fault && closed;
}

bool io_remove(const char* name) { return ::unlink(name) == 0 || errno == ENOENT; }

bool io_rename(const char* from, const char* to) {
  if (injected(IoOp::rename)) return false;
  return ::rename(from, to) == 0;
}

void seam_io_fail_at(IoOp op, long k) {
  const int i = static_cast<int>(op);
  fail_at[i].store(k > 0 ? counts[i].load() + k : 0);
}

void seam_io_reset() {
  for (int i = 0; i < kOps; ++i) {
    counts[i].store(0);
    fail_at[i].store(0);
  }
  for (std::atomic<long>& every : hiccup_every) every.store(0);
}

void io_hiccup(IoOp op, IoHiccup kind, long every) {
  const int i = static_cast<int>(op);
  hiccup_kind[i].store(static_cast<int>(kind));
  hiccup_calls[i].store(0);
  hiccup_every[i].store(every > 0 ? every : 0);
}

IoCounts seam_io_counts() {
  return {counts[0].load(), counts[1].load(), counts[2].load(),
          counts[3].load(), counts[4].load(), counts[5].load()};
}
