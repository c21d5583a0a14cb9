#include "results/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/file_io.h"

namespace {

// Gives the new file at descriptor fd the permission bits and owner of the regular, writable
// file name, when there is one; false when name must not be replaced.
bool take_over(int fd, const char* name) {
  struct stat old;
  if (::lstat(name, &old) != 0) return true;  // nothing to replace
  if (!S_ISREG(old.st_mode) || ::faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) != 0) return false;
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Only root may give a file away: an ordinary user's replacement becomes that user's file.
  }
  return ::fchmod(fd, old.st_mode & 0777) == 0;
}

}  // namespace

FILE* create_fresh(const char* name) {
  io_remove(name);
  return io_open(name, IoMode::create_new);
}

FILE* replace_begin(const char* temp_name) { return create_fresh(temp_name); }

bool replace_ready(FILE* f, const char* temp_name, const char* name) {
  // The data reach the disk before the name does, so that even a power cut leaves one whole file.
  errno = 0;  // a name refused by take_over sets none
  const bool synced = std::fflush(f) == 0 && take_over(fileno(f), name) && io_sync(f);
  const int sync_error = errno;
  if (io_close(f) && synced) return true;
  const int error = synced ? errno : sync_error;
  io_remove(temp_name);
  errno = error;
  return false;
}

bool replace_put(const char* temp_name, const char* name) {
  if (io_rename(temp_name, name)) return true;
  const int error = errno;
  io_remove(temp_name);
  errno = error;
  return false;
}

bool replace_commit(FILE* f, const char* temp_name, const char* name) {
  return replace_ready(f, temp_name, name) && replace_put(temp_name, name);
}

void replace_abandon(FILE* f, const char* temp_name) {
  const int error = errno;
  if (f != nullptr) io_close(f);
  io_remove(temp_name);
  errno = error;
}
