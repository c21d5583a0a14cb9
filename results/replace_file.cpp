#include "results/replace_file.h"

#include <cerrno>

#include "store/file_facts.h"
#include "store/file_io.h"

namespace {

// Gives the new file at descriptor fd the permission bits and owner of the regular, writable
// file name, when there is one; false when name must not be replaced.
bool take_over(int fd, const char* name) {
  FileFacts old;
  if (!name_facts(name, old)) return true;  // nothing to replace
  if (old.kind != FileKind::regular || !may_write(name)) return false;
  return take_owner_and_mode(fd, old);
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
  const bool synced = std::fflush(f) == 0 && take_over(stream_descriptor(f), name) && io_sync(f);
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
