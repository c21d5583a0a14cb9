#include "cli/sizes_table.h"

#include <cstdint>

#include "cli/terminal_texts.h"
#include "results/sizes.h"
#include "run/disk_space.h"
#include "run/memory_need.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

// Whole runs with two threads on the 2-core machine of docs/performance.md. The README's sizes
// table shows these very rows (a test holds the two together).
constexpr const char* run_times[size_count] = {
    "0.04 s", "0.04 s", "0.06 s", "0.1 s", "0.2 s", "0.3 s", "0.6 s",   "1.3 s",
    "2.3 s",  "5.6 s",  "10 s",   "25 s",  "44 s",  "94 s", "244 s",
};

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

std::string sizes_table() {
  std::string text = local_text(text::sizes_head);
  for (int32_t k = 0; k < size_count; ++k) {
    RunSizes sizes;
    run_sizes(k, sizes);
    text += format_text("  %5d  %11s  %8s  %9s  %9s\n", k, with_commas(sizes.digits).c_str(),
                        run_times[k], megabytes(memory_estimate(sizes.count)).c_str(),
                        megabytes(disk_need(sizes.n, 4096)).c_str());
  }
  return text;
}
