// The working folder's room on POSIX systems: statvfs(".").
#include "system/disk_room_posix.h"

DiskRoom disk_room_of(const struct statvfs& fs) {
  const uint64_t block = fs.f_frsize != 0 ? fs.f_frsize : fs.f_bsize;
  return {static_cast<uint64_t>(fs.f_bavail) * block, block};
}

bool read_folder_room(DiskRoom& room) {
  struct statvfs fs;
  if (::statvfs(".", &fs) != 0) return false;
  room = disk_room_of(fs);
  return true;
}
