/*
 * Takes a non-blocking exclusive flock on the working directory's descriptor. Keeps process-wide
 * records of how many locks are held and of the first lock's descriptor and path, so that signal
 * handlers and status checks can query them without the object.
 */
#include "system/dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>


namespace {

std::atomic<int> locks_held{0};
// The descriptor of the first lock held and its directory's path when locked.
std::atomic<int> first_fd{-1};
char first_path[PATH_MAX] = "";

}  // namespace

DirLock::DirLock() {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    failure_ = Failure::unusable;
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // EWOULDBLOCK means another holder has the lock; any other error counts as unusable.
    failure_ = errno == EWOULDBLOCK ? Failure::busy : Failure::unusable;
    ::close(fd);
    return;
  }
  fd_ = fd;
  locks_held.fetch_add(1);
  int none = -1;
  // The path is captured only while no first lock is recorded, and a failed getcwd leaves it
  // empty.
  if (first_fd.load() == -1 && ::getcwd(first_path, sizeof first_path) == nullptr) first_path[0] = '\0';
  // Records this descriptor only if no first lock exists, so later locks leave the record alone.
  first_fd.compare_exchange_strong(none, fd);
}

DirLock::~DirLock() {
  if (fd_ < 0) return;
  locks_held.fetch_sub(1);
  int mine = fd_;
  // Only the first lock's destructor clears the recorded descriptor and path.
  if (first_fd.compare_exchange_strong(mine, -1)) first_path[0] = '\0';
  ::close(fd_);  // closing the only descriptor of the open directory releases the lock
}

bool dir_lock_held() { return locks_held.load() > 0; }

bool dir_lock_folder_removed() {
  const int fd = first_fd.load();
  struct stat st;
  // A directory that was removed while still held open has a link count of zero.
  return fd >= 0 && ::fstat(fd, &st) == 0 && st.st_nlink == 0;
}

const char* dir_lock_folder() { return first_fd.load() >= 0 ? first_path : ""; }
