/*
 * Gives the process its own mount namespace once, as root by unshare or else inside a new user
 * namespace that maps this user to root, and keeps the outcome and its reason in file-level state
 * so every later call repeats the first answer. Tmpfs mounts a size-limited tmpfs at a directory,
 * can remount it read-only, fills it with one file down to a chosen number of free pages, removes
 * that file, and detaches the mount when destroyed.
 */
#include "reliability/small_mounts.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

constexpr long page = 4096;

int mounts_state = 0;  // 0 not tried, 1 private, -1 impossible
bool user_namespace = false;
std::string mounts_failure;

bool write_text(const char* path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  return static_cast<bool>(out.flush());
}

}  // namespace

bool private_mounts(std::string& why) {
  if (mounts_state == 0) {
    // Read first: in a new user namespace with no maps yet, these ids no longer read as this
    // user's.
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    bool ok = ::unshare(CLONE_NEWNS) == 0;
    if (!ok) {
      // An unprivileged process must write deny to setgroups before gid_map; each map then makes
      // id 0 inside stand for this one user, e.g. "0 1000 1".
      ok = ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 &&
           write_text("/proc/self/setgroups", "deny") &&
           write_text("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           write_text("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
      user_namespace = ok;
    }
    ok = ok && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    mounts_state = ok ? 1 : -1;
    if (!ok) mounts_failure = std::string("no private mount namespace: ") + std::strerror(errno);
  }
  why = mounts_failure;
  return mounts_state == 1;
}

bool in_user_namespace() { return user_namespace; }

Tmpfs::Tmpfs(const std::string& dir, size_t bytes) : dir_(dir) {
  ::mkdir(dir.c_str(), 0755);
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  mounted_ = ::mount("tmpfs", dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

Tmpfs::~Tmpfs() {
  if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
}

bool Tmpfs::make_read_only() {
  return ::mount(nullptr, dir_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV,
                 nullptr) == 0;
}

long Tmpfs::fill(long free_pages) {
  const std::string filler = dir_ + "/filler";
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  static const char block[page] = {};
  while (::write(fd, block, sizeof block) == page) {
  }
  struct stat st;
  ::fstat(fd, &st);
  // Rounds the filler down to whole pages and gives back free_pages of them, clamped at zero:
  // 1000.5 pages written with free_pages 3 keeps 997.
  const off_t keep = st.st_size / page * page - free_pages * page;
  if (::ftruncate(fd, keep > 0 ? keep : 0) != 0) free_pages = -1;
  ::close(fd);
  struct statvfs vfs;
  if (::statvfs(dir_.c_str(), &vfs) != 0) return -1;
  return static_cast<long>(vfs.f_bavail * vfs.f_frsize / page);
}

void Tmpfs::empty() { ::unlink((dir_ + "/filler").c_str()); }
