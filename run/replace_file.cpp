#include "run/replace_file.h"

#include <unistd.h>

#include "bignum/file_io.h"

FILE* replace_begin(const char* temp_name) {
  io_remove(temp_name);
  return io_open(temp_name, IoMode::create_new);
}

bool replace_commit(FILE* f, const char* temp_name, const char* name) {
  // The data reach the disk before the name does, so that even a power cut leaves one whole file.
  const bool synced = std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
  if (io_close(f) && synced && io_rename(temp_name, name)) return true;
  io_remove(temp_name);
  return false;
}

void replace_abandon(FILE* f, const char* temp_name) {
  if (f != nullptr) io_close(f);
  io_remove(temp_name);
}
