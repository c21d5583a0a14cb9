#include "results/commit_mark.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "results/file_names.h"
#include "results/replace_file.h"
#include "results/write_failure.h"
#include "store/file_io.h"

namespace {

bool exists(const char* name) {
  struct stat st;
  return ::lstat(name, &st) == 0;
}

// Syncs the working directory: the names made or renamed in it reach the disk.
bool sync_directory() {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  const int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

}  // namespace

bool commit_mark_set(std::string& error) {
  FILE* f = create_fresh(file_name::commit_mark);
  const bool made = f != nullptr && io_sync(f);
  const int failure = errno;
  if (f != nullptr && io_close(f) && made && sync_directory()) return true;
  const int reason = made ? errno : failure;
  io_remove(file_name::commit_mark);
  error = write_failure(file_name::records, reason);  // the mark is a part of the record's commit
  return false;
}

void commit_mark_clear() { io_remove(file_name::commit_mark); }

void finish_interrupted_commit() {
  if (!exists(file_name::commit_mark)) return;
  if (!exists(file_name::result_temp) && exists(file_name::records_temp))
    io_rename(file_name::records_temp, file_name::records);
  commit_mark_clear();
}
