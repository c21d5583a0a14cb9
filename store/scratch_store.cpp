// scratch_store: whole-file writes and reads of scratch items, with a sticky failure state.
#include "store/scratch_store.h"

#include <atomic>
#include <cerrno>
#include <cstring>

#include "bignum/spread.h"
#include "store/file_io.h"
#include "system/stop_request.h"

namespace {

// The zero bytes written after every item.
constexpr size_t kPadBytes = 1024;
const unsigned char kPad[kPadBytes] = {};

// The least part of a read that is spread over threads: 256 KiB, so that the numbers of a run
// of 1,048,576 digits (512 KiB) are read by two threads.
constexpr long kMinPartBytes = 1L << 18;

bool failed = false;
char failure_file[256] = "";
int failure_error = 0;

// The files kept open during a run: a run uses six names, the table holds a few more. A name
// that does not fit (too long, table full) is opened and closed per call as usual.
struct HeldFile {
  char name[24];
  int fd;
  int64_t size;   // the length this store last gave the file (or its item and pad, when
                  // reserved); -1 when not known
  bool reserved;  // handed over with its room reserved (scratch_hold): never cut or grown
};
constexpr int kHeldFiles = 8;
HeldFile held[kHeldFiles];
int held_count = 0;
bool keep_open = false;

// The descriptor one transfer works through, and its entry when the file is kept open.
struct Handle {
  int fd;
  HeldFile* kept;
};

// Enters fd into the table under name; nullptr when the table or the name field is too small.
HeldFile* enter(const char* name, int fd) {
  if (held_count == kHeldFiles || std::strlen(name) >= sizeof held[0].name) return nullptr;
  HeldFile& entry = held[held_count++];
  std::strcpy(entry.name, name);
  entry.fd = fd;
  entry.size = -1;
  entry.reserved = false;
  return &entry;
}

// Finds the file kept open under name, or opens it (creating it for a writer).
Handle acquire(const char* name, bool create) {
  if (keep_open) {
    for (int i = 0; i < held_count; ++i) {
      if (std::strcmp(held[i].name, name) == 0) return {held[i].fd, &held[i]};
    }
  }
  const int fd = io_open_descriptor(name, create);
  return {fd, fd >= 0 && keep_open ? enter(name, fd) : nullptr};
}

// Ends a transfer: closes the descriptor unless it is kept open. False when the close failed.
bool release(const Handle& h) { return h.kept != nullptr || io_close_descriptor(h.fd); }

// Records a store's failure with the system's reason, errno as the failed call left it.
void set_store_failure(const char* name) {
  const int error = errno;
  if (failed) return;
  scratch_set_failure(name);
  failure_error = error;
}

}  // namespace

void scratch_write(int32_t bytes, const char* name, const void* block) {
  if (run_stop_requested()) return;
  if (bytes < 0) {
    scratch_set_failure(name);
    return;
  }
  const Handle h = acquire(name, true);
  if (h.fd < 0) {
    set_store_failure(name);
    return;
  }
  // One sequential pass over the old content; a cut after the pad removes what is left of a
  // longer item. (Emptying the file with O_TRUNC first would make ext4 flush it at close, its
  // guard for replace-by-truncate: every store a synchronous disk write.) A file kept open
  // whose length is known needs the cut only when it shrinks; a reserved one never: its room
  // stays the run's, and the store keeps the item's length itself.
  const int64_t end = int64_t{bytes} + int64_t{kPadBytes};
  bool written = io_write_at(h.fd, block, static_cast<size_t>(bytes), 0, kPad, kPadBytes);
  const bool reserved = h.kept != nullptr && h.kept->reserved;
  if (written && !reserved && (h.kept == nullptr || h.kept->size < 0 || end < h.kept->size)) {
    written = io_set_size(h.fd, end);
  }
  if (h.kept != nullptr) h.kept->size = written ? end : -1;
  const int write_error = errno;
  const bool closed = release(h);
  if (!written) errno = write_error;
  if (!written || !closed) set_store_failure(name);
}

namespace {

// A read cut into parts ranges, each read by whoever runs its item.
struct SpreadRead {
  const ScratchReader* in;
  char* block;
  size_t bytes;
  int parts;
  std::atomic<bool> ok{true};
};

void read_part(void* context, int i) {
  SpreadRead& r = *static_cast<SpreadRead*>(context);
  const long bytes = static_cast<long>(r.bytes);
  const size_t from = static_cast<size_t>(bignum_part_start(bytes, i, r.parts));
  const size_t to = static_cast<size_t>(bignum_part_start(bytes, i + 1, r.parts));
  if (!r.in->read_shared(r.block + from, to - from, static_cast<int64_t>(from))) {
    r.ok.store(false, std::memory_order_relaxed);
  }
}

// Reads bytes bytes from the start of the file into block: one read, or parts side by side.
bool read_item(ScratchReader& in, size_t bytes, void* block) {
  const int parts = bignum_spread_parts(static_cast<long>(bytes), kMinPartBytes);
  if (parts <= 1) return in.read_at(block, bytes, 0);
  SpreadRead r{&in, static_cast<char*>(block), bytes, parts};
  bignum_spread(parts, read_part, &r);
  return r.ok.load(std::memory_order_relaxed);
}

}  // namespace

void scratch_read(int32_t bytes, const char* name, void* block) {
  if (run_stop_requested()) return;
  if (bytes < 0) {
    scratch_set_failure(name);
    return;
  }
  ScratchReader in(name);
  const bool read = read_item(in, static_cast<size_t>(bytes), block);
  if (!in.finish() || !read) {
    // Not a part of an item and a part of whatever the block held: all zero bytes are a zero
    // number and a zero transform, which the arithmetic carries harmlessly until the run
    // looks at the failure.
    std::memset(block, 0, static_cast<size_t>(bytes));
    scratch_set_failure(name);
  }
}

ScratchReader::ScratchReader(const char* name) {
  const Handle h = acquire(name, false);
  fd_ = h.fd;
  held_ = h.kept != nullptr;
  ok_ = fd_ >= 0;
  // A reserved file is longer than its item: the item's length, as the store keeps it, is
  // where a read ends, as the file's end would be.
  if (held_ && h.kept->reserved && h.kept->size >= 0) end_ = h.kept->size;
}

ScratchReader::~ScratchReader() { finish(); }

bool ScratchReader::read_at(void* block, size_t bytes, int64_t offset) {
  if (ok_ && bytes > 0) ok_ = within(bytes, offset) && io_read_at(fd_, block, bytes, offset);
  return ok_;
}

bool ScratchReader::read_shared(void* block, size_t bytes, int64_t offset) const {
  return fd_ >= 0 &&
         (bytes == 0 || (within(bytes, offset) && io_read_at(fd_, block, bytes, offset)));
}

bool ScratchReader::within(size_t bytes, int64_t offset) const {
  return end_ < 0 || offset + static_cast<int64_t>(bytes) <= end_;
}

bool ScratchReader::finish() {
  if (!finished_) {
    finished_ = true;
    if (fd_ >= 0 && !held_ && !io_close_descriptor(fd_)) ok_ = false;
  }
  return ok_;
}

void scratch_keep_open() { keep_open = true; }

bool scratch_hold(const char* name, int fd) {
  keep_open = true;
  if (HeldFile* entry = enter(name, fd)) {
    entry->reserved = true;
    return true;
  }
  io_close_descriptor(fd);
  return false;
}

void scratch_close_files() {
  for (int i = 0; i < held_count; ++i) {
    if (!io_close_descriptor(held[i].fd)) scratch_set_failure(held[i].name);
  }
  held_count = 0;
  keep_open = false;
}

bool scratch_failed() { return failed || run_stop_requested(); }

const char* scratch_failure_file() { return failure_file; }

int scratch_failure_error() { return failure_error; }

void scratch_set_failure(const char* name) {
  if (failed) return;
  failed = true;
  std::strncpy(failure_file, name, sizeof failure_file - 1);
  failure_file[sizeof failure_file - 1] = '\0';
}

void scratch_clear_failure() {
  failed = false;
  failure_file[0] = '\0';
  failure_error = 0;
}

