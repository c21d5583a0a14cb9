#include "run/scratch_files.h"

#include <atomic>
#include <cerrno>

#include "results/file_names.h"
#include "results/write_failure.h"
#include "store/file_io.h"
#include "store/scratch_store.h"
#include "system/dir_lock.h"
#include "system/stop_request.h"

namespace {

std::atomic<bool> run_files_active{false};

// Creates name afresh and exclusively with bytes bytes of room reserved (io_reserve), and hands
// its descriptor to the scratch store, which works through it for the rest of the run: the name
// is never opened again, so a file planted at it later (a hard link to another file) is never
// written, and the store never gives the room back. False with errno of the first failure.
bool reserve_room(const char* name, int64_t bytes) {
  io_remove(name);
  const int fd = io_create_descriptor(name);
  if (fd < 0) return false;
  if (!io_reserve(fd, bytes)) {
    const int error = errno;
    io_close_descriptor(fd);
    errno = error;
    return false;
  }
  return scratch_hold(name, fd);
}

}  // namespace

int64_t scratch_file_bytes(int i, int32_t n) {
  const int64_t words = int64_t{n} + 2;  // every number and transform of the run has n + 2
  const int64_t item = i < 2 ? 8 * words : 8 + 2 * words;  // doubles, or a number's byte image
  return item + 1024;  // and the store's pad
}

bool precreate_scratch_files(int32_t n, std::string& error) {
  for (int i = 0; i < 6; ++i) {
    if (run_stop_requested() || !reserve_room(file_name::scratch[i], scratch_file_bytes(i, n))) {
      error = write_failure(file_name::scratch[i], errno);
      return false;
    }
  }
  return true;
}

void remove_scratch_files() {
  scratch_close_files();
  for (const char* name : file_name::scratch) io_remove(name);
}

void remove_run_leftovers() {
  remove_scratch_files();
  for (const char* name : {file_name::number_text, file_name::result_temp,
                           file_name::records_temp})
    io_remove(name);
}

void set_run_files_active(bool active) { run_files_active.store(active); }

void remove_transient_files() {
  if (!dir_lock_held()) return;
  io_remove(file_name::records_temp);
  io_remove(file_name::result_temp);
  if (!run_files_active.load()) return;
  io_remove(file_name::number_text);
  for (const char* name : file_name::scratch) io_remove(name);
}
