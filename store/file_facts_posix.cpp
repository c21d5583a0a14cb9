// file_facts on POSIX systems: lstat, stat and fstat, faccessat with the effective user's
// rights, and the working folder synced through a descriptor of it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "store/file_facts.h"

namespace {

// Maps the type bits of a stat mode to FileKind; sockets, FIFOs and devices all fall to other.
FileKind kind_of(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::regular;
  if (S_ISDIR(mode)) return FileKind::directory;
  if (S_ISLNK(mode)) return FileKind::link;
  return FileKind::other;
}

// Takes the stat call's result, so each caller is one line. On failure facts is left untouched and
// the call's errno stands.
bool facts_of(int result, const struct stat& st, FileFacts& facts) {
  if (result != 0) return false;
  facts.kind = kind_of(st.st_mode);
  facts.links = static_cast<uint64_t>(st.st_nlink);
  facts.own = st.st_uid == ::geteuid();
  facts.size = static_cast<int64_t>(st.st_size);
  // st_blocks counts 512-byte units, so 8 blocks give 4,096 bytes; a sparse file can show less
  // than its size.
  facts.allocated = static_cast<int64_t>(st.st_blocks) * 512;
  facts.device = static_cast<uint64_t>(st.st_dev);
  facts.index = static_cast<uint64_t>(st.st_ino);
  facts.modified_ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  facts.permissions = st.st_mode & 0777;
  facts.owner = st.st_uid;
  facts.group = st.st_gid;
  return true;
}

}  // namespace

bool name_facts(const char* name, FileFacts& facts) {
  struct stat st;
  return facts_of(::lstat(name, &st), st, facts);
}

bool followed_facts(const char* name, FileFacts& facts) {
  struct stat st;
  return facts_of(::stat(name, &st), st, facts);
}

bool descriptor_facts(int fd, FileFacts& facts) {
  struct stat st;
  return facts_of(::fstat(fd, &st), st, facts);
}

bool stream_facts(FILE* f, FileFacts& facts) { return descriptor_facts(stream_descriptor(f), facts); }

bool may_write(const char* name) { return ::faccessat(AT_FDCWD, name, W_OK, AT_EACCESS) == 0; }

// Syncing a descriptor of the folder itself writes its entries, the names, to the disk.
bool sync_working_folder() {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  close_descriptor(fd);
  return synced;
}

int open_for_reading(const char* name, bool follow) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; O_NOCTTY keeps a terminal from
  // becoming the controlling one.
  return ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
}

int64_t read_some(int fd, void* block, size_t bytes) { return ::read(fd, block, bytes); }

// Keeps errno, so a caller reports the failure that led here, as sync_working_folder does with
// fsync's.
void close_descriptor(int fd) {
  const int error = errno;
  ::close(fd);
  errno = error;
}

int copy_descriptor(FILE* f) { return ::dup(stream_descriptor(f)); }

bool set_descriptor_size(int fd, int64_t size) { return ::ftruncate(fd, size) == 0; }

// Only fchmod decides the result; the permission bits come from old, already masked to 0777 by
// facts_of.
bool take_owner_and_mode(int fd, const FileFacts& old) {
  if (::fchown(fd, static_cast<uid_t>(old.owner), static_cast<gid_t>(old.group)) != 0) {
    // Only root may give a file away: an ordinary user's replacement becomes that user's file.
  }
  return ::fchmod(fd, old.permissions) == 0;
}
int stream_descriptor(FILE* f) { return fileno(f); }
void advise_reading_in_order(int fd) { ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL); }

bool make_empty_file(const char* name) {
  // O_EXCL with O_NOFOLLOW fails with EEXIST for any name that exists, a dangling link too.
  const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  close_descriptor(fd);
  return true;
}

// RENAME_NOREPLACE makes the check for to and the rename one step, so a file made at to in between
// is not overwritten.
bool rename_to_new_name(const char* from, const char* to) {
  return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0;
}
