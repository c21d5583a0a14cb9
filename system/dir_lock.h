// DirLock: the exclusive lock of the working directory that every command that writes files
// holds while it runs, so that two runs never share the scratch files (flock on the directory
// itself; no lock file). The lock goes with the object, or with the process.
#pragma once

class DirLock {
 public:
  // Tries to take the lock without waiting.
  DirLock();
  ~DirLock();
  DirLock(const DirLock&) = delete;
  DirLock& operator=(const DirLock&) = delete;

  // Why the lock is not held: another process holds it, or the directory cannot be opened.
  enum class Failure { none, busy, unusable };

  bool held() const { return fd_ >= 0; }
  Failure failure() const { return failure_; }

 private:
  int fd_ = -1;
  Failure failure_ = Failure::none;
};

// Whether this process holds a DirLock now; safe to call from a signal handler.
bool dir_lock_held();

// Whether the directory of the first DirLock this process holds has been removed since it was
// locked; false when none is held or it cannot be told. One look at the held folder (on POSIX
// an fstat of its descriptor: a link count of zero): cheap enough for every pass of a run.
bool dir_lock_folder_removed();

// The path of the directory of the first DirLock this process holds, as it was when locked;
// "" when none is held or the path could not be had.
const char* dir_lock_folder();
