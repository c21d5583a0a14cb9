#include "run/scratch_files.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "bignum/file_io.h"
#include "bignum/scratch_store.h"
#include "run/dir_lock.h"
#include "run/file_names.h"
#include "run/replace_file.h"
#include "run/write_failure.h"

namespace {

std::atomic<bool> run_files_active{false};

// Writes bytes zero bytes to name, created afresh. False with errno of the first failure, or
// early on a stop request.
bool fill_with_zeros(const char* name, int64_t bytes) {
  static const char zeros[65536] = {};
  FILE* f = create_fresh(name);
  if (f == nullptr) return false;
  bool ok = true;
  for (int64_t left = bytes; ok && left > 0; left -= static_cast<int64_t>(sizeof zeros)) {
    if (scratch_stop_requested()) ok = false;
    const size_t chunk =
        left < static_cast<int64_t>(sizeof zeros) ? static_cast<size_t>(left) : sizeof zeros;
    ok = io_write(f, zeros, chunk);
  }
  return close_written(f, ok);
}

}  // namespace

int64_t scratch_file_bytes(int i, int32_t n) { return (i < 2 ? 8 : 2) * int64_t{n} + 1025; }

bool precreate_scratch_files(int32_t n, std::string& error) {
  for (int i = 0; i < 6; ++i) {
    if (!fill_with_zeros(file_name::scratch[i], scratch_file_bytes(i, n))) {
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

void set_run_files_active(bool active) { run_files_active.store(active); }

void remove_transient_files() {
  if (!dir_lock_held()) return;
  ::unlink(file_name::records_temp);
  ::unlink(file_name::result_temp);
  if (!run_files_active.load()) return;
  ::unlink(file_name::number_text);
  for (const char* name : file_name::scratch) ::unlink(name);
}
