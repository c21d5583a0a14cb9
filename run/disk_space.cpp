/*
 * Checks a run's disk need against the working directory's free room. read_disk_room adds leftover
 * scratch files back to the folder's free bytes, disk_need sums the six scratch files in whole
 * blocks, and disk_warning shows both figures in tenths of a MB.
 */
#include "run/disk_space.h"

#include "results/file_names.h"
#include "run/scratch_files.h"
#include "store/file_facts.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

// Tenths of a MB (2^20 bytes), rounded up or down; exact for every byte count.
uint64_t tenths_of_mb(uint64_t bytes, bool up) {
  constexpr uint64_t mib = uint64_t{1} << 20;
  // Example: 1,572,864 bytes leaves a remainder of 524,288, so part is 5,242,880 and the result is
  // 10 + 5 = 15 tenths, with no round-up because part divides evenly.
  const uint64_t part = bytes % mib * 10;
  return bytes / mib * 10 + part / mib + (up && part % mib != 0 ? 1 : 0);
}

}  // namespace

bool read_disk_room(DiskRoom& room) {
  if (!read_folder_room(room)) return false;
  for (const char* name : file_name::scratch) {
    FileFacts st;
    if (name_facts(name, st) && st.kind == FileKind::regular)
      room.free += static_cast<uint64_t>(st.allocated);
  }
  return true;
}

uint64_t disk_need(int32_t n, uint64_t block) {
  const uint64_t unit = block > 1 ? block : 1;
  uint64_t need = 0;
  for (int i = 0; i < 6; ++i) {
    const auto bytes = static_cast<uint64_t>(scratch_file_bytes(i, n));
    // Example: 10,000 bytes on 4,096-byte blocks counts as 12,288.
    need += (bytes + unit - 1) / unit * unit;
  }
  return need;
}

std::string disk_warning(uint64_t need, uint64_t free) {
  const uint64_t need_tenths = tenths_of_mb(need, true);
  const uint64_t free_tenths = tenths_of_mb(free, false);
  return format_text(local_text(text::no_disk_room), static_cast<long long>(need_tenths / 10),
                     static_cast<int>(need_tenths % 10), static_cast<long long>(free_tenths / 10),
                     static_cast<int>(free_tenths % 10));
}
