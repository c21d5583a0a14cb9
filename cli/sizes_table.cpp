#include "cli/sizes_table.h"

#include <cstdint>

#include "cli/terminal_texts.h"
#include "results/sizes.h"
#include "run/disk_space.h"
#include "run/memory_need.h"
#include "run/reference_times.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

// Bytes as MB (2^20 bytes), to the nearest tenth below 100 MB and to the nearest whole above.
std::string megabytes(uint64_t bytes) {
  constexpr uint64_t mib = uint64_t{1} << 20;
  if (bytes < 100 * mib) {
    const uint64_t tenths = (bytes * 10 + mib / 2) / mib;
    return format_text("%d.%d MB", static_cast<int>(tenths / 10), static_cast<int>(tenths % 10));
  }
  return format_text("%llu MB", static_cast<unsigned long long>((bytes + mib / 2) / mib));
}

}  // namespace

// The README's sizes table shows these very rows (a test holds the two together).
std::string sizes_table() {
  std::string text = format_text(local_text(text::sizes_head), local_text(text::reference_machine));
  for (int32_t k = 0; k < size_count; ++k) {
    RunSizes sizes;
    run_sizes(k, sizes);
    text += format_text("  %5d  %11s  %8s  %9s  %9s\n", k, with_commas(sizes.digits).c_str(),
                        reference_time_short(k).c_str(), megabytes(memory_estimate(sizes.count)).c_str(),
                        megabytes(disk_need(sizes.n, 4096)).c_str());
  }
  return text;
}
