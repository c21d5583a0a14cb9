// The operating system's side of file_io (store/file_io.h): each call does one thing with the
// system and nothing more; the seam, the counting and the all-or-nothing loops stay in
// file_io.cpp. file_io_posix.cpp and file_io_windows.cpp implement it. Failures set errno.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "store/file_io.h"

// A block of a positioned write.
struct IoPart {
  const void* at;
  size_t bytes;
};

// io_open's open: a binary stream on name, no link followed, a regular file with (when
// written) one link; nullptr on failure.
FILE* system_open_stream(const char* name, IoMode mode);
// io_open_descriptor's and io_create_descriptor's opens, under the same checks; -1 on failure.
int system_open_descriptor(const char* name, bool create);
int system_create_descriptor(const char* name);
// One positioned transfer: the bytes moved (perhaps fewer than asked), 0 at the end of the
// file (reading), −1 on failure (errno EINTR when it was interrupted and may be repeated).
// A write takes count parts (1 or 2) in order, from offset on.
int64_t system_read_at(int fd, void* block, size_t bytes, int64_t offset);
int64_t system_write_at(int fd, const IoPart* parts, int count, int64_t offset);
// The stream's data (already flushed) written through to the disk.
bool system_sync(FILE* f);
bool system_set_size(int fd, int64_t size);
// The first size bytes of the file given room on the disk in one call, where the file system
// has such a call (unsupported: write zeros instead).
enum class Allocation { done, failed, unsupported };
Allocation system_allocate(int fd, int64_t size);
bool system_close_descriptor(int fd);
// Removes name (a missing name counts as success).
bool system_remove(const char* name);
// Renames from to to, replacing a file at to in one step.
bool system_rename(const char* from, const char* to);
