// The room on the disk of the working folder: what the program may still fill there.
// disk_room_posix.cpp and disk_room_windows.cpp implement it.
#pragma once

#include <cstdint>

struct DiskRoom {
  uint64_t free;   // bytes the program may fill (free to an unprivileged user)
  uint64_t block;  // the file system's unit of allocation in bytes
};

// The room of the working folder's file system. False (errno set) when the system cannot say.
bool read_folder_room(DiskRoom& room);
