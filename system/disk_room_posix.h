// The POSIX side of disk_room: the room a statvfs record gives. Only POSIX files include this.
#pragma once

#include <sys/statvfs.h>

#include "system/disk_room.h"

// The room that a file system's statvfs record leaves an unprivileged user: its available blocks
// (f_bavail, never f_bfree, which counts the blocks kept for root) times the fragment size
// (f_frsize, or f_bsize where that is 0).
DiskRoom disk_room_of(const struct statvfs& fs);
