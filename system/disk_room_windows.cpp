// The working folder's room on Windows: the bytes free to this user (quotas counted) from
// GetDiskFreeSpaceExW, the cluster as the unit of allocation from GetDiskFreeSpaceW.
#include <windows.h>

#include "system/disk_room.h"
#include "system/win32_support.h"

bool read_folder_room(DiskRoom& room) {
  ULARGE_INTEGER free_to_user{};
  if (!GetDiskFreeSpaceExW(nullptr, &free_to_user, nullptr, nullptr)) {
    set_errno_from_last_error();
    return false;
  }
  DWORD sectors_per_cluster = 0, bytes_per_sector = 0, free_clusters = 0, clusters = 0;
  const bool known = GetDiskFreeSpaceW(nullptr, &sectors_per_cluster, &bytes_per_sector,
                                       &free_clusters, &clusters);
  room.free = free_to_user.QuadPart;
  room.block = known ? uint64_t{sectors_per_cluster} * bytes_per_sector : 4096;
  return true;
}
