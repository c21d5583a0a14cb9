// scratch_store: whole-file writes and reads of scratch items, with a sticky failure state.
#include "bignum/scratch_store.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "bignum/file_io.h"

namespace {

// The zero bytes written after every item.
constexpr size_t kPadBytes = 1024;
const unsigned char kPad[kPadBytes] = {};

bool failed = false;
char failure_file[256] = "";

// The buffer of the store's streams. Only one of them is open at a time (each call opens and
// closes its file), so one static buffer serves them all: no open allocates a buffer, nor
// asks the file system for its block size as the C library does to size one of its own.
char stream_buffer[BUFSIZ];

// Opens name and gives the stream the store's buffer; nullptr on failure.
FILE* open_stream(const char* name, IoMode mode) {
  FILE* f = io_open(name, mode);
  if (f != nullptr) std::setvbuf(f, stream_buffer, _IOFBF, sizeof stream_buffer);
  return f;
}

}  // namespace

void scratch_write(int32_t bytes, const char* name, const void* block) {
  if (bytes < 0) {
    scratch_set_failure(name);
    return;
  }
  FILE* f = open_stream(name, IoMode::overwrite);
  if (f == nullptr) {
    scratch_set_failure(name);
    return;
  }
  // One sequential pass: large blocks go straight from the caller's memory to the file,
  // over the old content, which the cut after the pad removes.
  const bool written = io_write(f, block, static_cast<size_t>(bytes)) &&
                       io_write(f, kPad, kPadBytes) && io_truncate(f);
  const bool closed = io_close(f);
  if (!written || !closed) scratch_set_failure(name);
}

void scratch_read(int32_t bytes, const char* name, void* block) {
  if (bytes < 0) {
    scratch_set_failure(name);
    return;
  }
  FILE* f = open_stream(name, IoMode::read);
  if (f == nullptr) {
    scratch_set_failure(name);
    return;
  }
  const bool read = io_read(f, block, static_cast<size_t>(bytes));
  const bool closed = io_close(f);
  if (!read || !closed) scratch_set_failure(name);
}

bool scratch_failed() { return failed; }

const char* scratch_failure_file() { return failure_file; }

void scratch_set_failure(const char* name) {
  if (failed) return;
  failed = true;
  std::strncpy(failure_file, name, sizeof failure_file - 1);
  failure_file[sizeof failure_file - 1] = '\0';
}

void scratch_clear_failure() {
  failed = false;
  failure_file[0] = '\0';
}
