/*
 * Finds the physical and available memory for the run's memory test and formats the memory line.
 * read_memory_status returns a status that a test injected, or else parses /proc/meminfo. When
 * that parse fails, it falls back to sysconf page counts. memory_fits and memory_line then work on
 * those figures.
 */
#include "run/memory_status.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "run/format_text.h"
#include "run/texts.h"

namespace {

// Atomic, so setting and reading the injected pointer from different threads is no data race; null
// means the system is read.
std::atomic<const MemoryStatus*> injected{nullptr};

constexpr uint64_t slack = 20'971'520;  // 20 MiB
constexpr uint64_t mib = 1'048'576;

// The value in bytes of the line "name: value kB" of text, or false.
bool meminfo_value(const std::string& text, const char* name, uint64_t& bytes) {
  // The leading newline on both key and text anchors a match to a line's start, including the
  // first line, so a name cannot match inside a longer one.
  const std::string key = std::string("\n") + name + ":";
  const std::string padded = "\n" + text;
  const size_t at = padded.find(key);
  if (at == std::string::npos) return false;
  unsigned long long kb = 0;
  if (std::sscanf(padded.c_str() + at + key.size(), "%llu", &kb) != 1) return false;
  // The figure is in kB: 16,384,000 kB gives 16,777,216,000 bytes.
  bytes = static_cast<uint64_t>(kb) * 1024;
  return true;
}

}  // namespace

bool parse_meminfo(const std::string& text, MemoryStatus& status) {
  MemoryStatus s{};
  if (!meminfo_value(text, "MemTotal", s.total)) return false;
  if (!meminfo_value(text, "MemAvailable", s.available) &&
      !meminfo_value(text, "MemFree", s.available))
    return false;
  // The status is written only on success, so a failed parse leaves the caller's value as it was.
  status = s;
  return true;
}

MemoryStatus read_memory_status() {
  if (const MemoryStatus* s = injected.load()) return *s;
  std::ifstream in("/proc/meminfo");
  std::ostringstream text;
  text << in.rdbuf();
  MemoryStatus status{};
  if (parse_meminfo(text.str(), status)) return status;
  const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
  return {page * static_cast<uint64_t>(sysconf(_SC_PHYS_PAGES)),
          page * static_cast<uint64_t>(sysconf(_SC_AVPHYS_PAGES))};
}

void memory_status_inject(const MemoryStatus* status) { injected.store(status); }

uint64_t memory_estimate(int32_t count) { return 14 * static_cast<uint64_t>(count) + 466; }

bool memory_fits(uint64_t estimate, uint64_t available) {
  // E < F + slack, written so that F + slack cannot wrap: below the slack E always fits.
  return estimate < slack || estimate - slack < available;
}

std::string memory_line(const MemoryStatus& status, uint64_t estimate) {
  const auto total_mb = static_cast<long long>(status.total / mib + 1);
  const auto free_mb = static_cast<long long>(status.available / mib + 1);
  // Each figure is cut, then 1 is added. An estimate of 5,000,000 bytes gives 4,883 kB, which is
  // below 10,240, so it prints in kB.
  const auto used_kb = static_cast<long long>(estimate / 1024 + 1);
  // The formats print int values, as every figure a run can show fits in one.
  if (used_kb < 10240)
    return format_text(text::memory_line_kb, static_cast<int>(total_mb), static_cast<int>(free_mb),
                       static_cast<int>(used_kb));
  return format_text(text::memory_line_mb, static_cast<int>(total_mb), static_cast<int>(free_mb),
                     static_cast<int>(used_kb / 1024 + 1));
}
