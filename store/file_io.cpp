// file_io: all-or-nothing reads and writes, and the fault seam, over the system's own calls
// (store/file_io_system.h).
#include "store/file_io.h"

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "store/file_io_seam.h"
#include "store/file_io_system.h"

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
int64_t read_some(int fd, void* at, size_t bytes, int64_t offset) {
  if (hiccup(IoOp::read, bytes)) {
    errno = EINTR;
    return -1;
  }
  return system_read_at(fd, at, bytes, offset);
}

// One system call of a positioned write of count parts (the first one nonempty), through the
// transfer seam; a short transfer writes from the first part only.
int64_t write_some(int fd, const IoPart* parts, int count, int64_t offset) {
  size_t first = parts->bytes;
  if (hiccup(IoOp::write, first)) {
    errno = EINTR;
    return -1;
  }
  if (first < parts->bytes) {
    const IoPart cut{parts->at, first};
    return system_write_at(fd, &cut, 1, offset);
  }
  return system_write_at(fd, parts, count, offset);
}

}  // namespace

FILE* io_open(const char* name, IoMode mode) {
  if (injected(IoOp::open)) return nullptr;
  return system_open_stream(name, mode);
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
  return std::fflush(f) == 0 && system_sync(f);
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
  return system_open_descriptor(name, create);
}

int io_create_descriptor(const char* name) {
  if (injected(IoOp::open)) return -1;
  return system_create_descriptor(name);
}

bool io_read_at(int fd, void* block, size_t bytes, int64_t offset) {
  if (injected(IoOp::read)) return false;
  char* at = static_cast<char*>(block);
  while (bytes > 0) {
    const int64_t got = read_some(fd, at, bytes, offset);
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
  IoPart parts[2] = {{block, bytes}, {tail, tail_bytes}};
  IoPart* next = parts;
  int left = 2;
  while (left > 0) {
    if (next->bytes == 0) {
      ++next;
      --left;
      continue;
    }
    const int64_t put = write_some(fd, next, left, offset);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    offset += put;
    // Skip what was written: whole parts, then the front of a part written in part.
    for (size_t done = static_cast<size_t>(put); done > 0;) {
      const size_t step = std::min(done, next->bytes);
      next->at = static_cast<const char*>(next->at) + step;
      next->bytes -= step;
      done -= step;
      if (next->bytes == 0 && done > 0) {
        ++next;
        --left;
      }
    }
  }
  return true;
}

bool io_set_size(int fd, int64_t size) {
  if (injected(IoOp::write)) return false;
  return system_set_size(fd, size);
}

bool io_reserve(int fd, int64_t size) {
  if (injected(IoOp::write)) return false;
  if (size <= 0) return true;
  switch (system_allocate(fd, size)) {
    case Allocation::done:
      return true;
    case Allocation::failed:
      return false;
    case Allocation::unsupported:
      break;
  }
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
  const bool closed = system_close_descriptor(fd);
  if (fault) errno = EIO;
  return !fault && closed;
}

bool io_remove(const char* name) { return system_remove(name); }

bool io_rename(const char* from, const char* to) {
  if (injected(IoOp::rename)) return false;
  return system_rename(from, to);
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
