#include "system/dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>


namespace {

std::atomic<int> locks_held{0};

}  // namespace

DirLock::DirLock() {
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    failure_ = Failure::unusable;
    return;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    failure_ = errno == EWOULDBLOCK ? Failure::busy : Failure::unusable;
    ::close(fd);
    return;
  }
  fd_ = fd;
  locks_held.fetch_add(1);
}

DirLock::~DirLock() {
  if (fd_ < 0) return;
  locks_held.fetch_sub(1);
  ::close(fd_);  // closing the only descriptor of the open directory releases the lock
}

bool dir_lock_held() { return locks_held.load() > 0; }
