#include "run/memory_need.h"

#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

constexpr uint64_t slack = 20'971'520;  // 20 MiB
constexpr uint64_t mib = 1'048'576;

}  // namespace

uint64_t memory_estimate(int32_t count) { return 14 * static_cast<uint64_t>(count) + 466; }

bool memory_fits(uint64_t estimate, uint64_t available) {
  // E < F + slack, written so that F + slack cannot wrap: below the slack E always fits.
  return estimate < slack || estimate - slack < available;
}

std::string memory_line(const MemoryStatus& status, uint64_t estimate) {
  const auto total_mb = static_cast<long long>(status.total / mib + 1);
  const auto free_mb = static_cast<long long>(status.available / mib + 1);
  const auto used_kb = static_cast<long long>(estimate / 1024 + 1);
  // The formats print int values, as every figure a run can show fits in one.
  if (used_kb < 10240)
    return format_text(local_text(text::memory_line_kb), static_cast<int>(total_mb), static_cast<int>(free_mb),
                       static_cast<int>(used_kb));
  return format_text(local_text(text::memory_line_mb), static_cast<int>(total_mb), static_cast<int>(free_mb),
                     static_cast<int>(used_kb / 1024 + 1));
}
