// Small file systems for the reliability suites: a tmpfs of a given size, full or read-only, in a
// mount namespace of this process's own, so that the mounts are seen only by it and the
// programs it starts, and vanish with it.
#pragma once

#include <cstddef>
#include <string>

// Gives this process a private mount namespace, once: as root by unshare(CLONE_NEWNS), otherwise
// in a new user namespace where this user is root. False (why in why) where neither is allowed.
// Call it before any thread is started.
bool private_mounts(std::string& why);

// Whether private_mounts had to enter a user namespace: there the test's own files are not
// protected from it by permission bits.
bool in_user_namespace();

// A tmpfs of `bytes` bytes mounted at `dir` (made if missing), unmounted at the end.
class Tmpfs {
 public:
  Tmpfs(const std::string& dir, size_t bytes);
  ~Tmpfs();
  Tmpfs(const Tmpfs&) = delete;
  Tmpfs& operator=(const Tmpfs&) = delete;

  bool mounted() const { return mounted_; }
  // Remounts it read-only; false when that fails.
  bool make_read_only();
  // Grows the file "filler" at the top of the file system until the disk is full, then gives
  // back all but `free_pages` pages of 4,096 bytes. Returns the pages free afterwards.
  long fill(long free_pages);
  // Removes the filler.
  void empty();

 private:
  std::string dir_;
  bool mounted_ = false;
};
