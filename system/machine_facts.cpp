/*
 * Gathers the facts named beside a run, once, from the system-specific readers and the CPU, memory
 * and affinity probes. An empty text becomes fact_unknown and an unknown count becomes -1. Also
 * parses os-release text into a distribution name and formats a time as UTC text.
 */
#include "system/machine_facts.h"

#include <sstream>

#include "system/cpu_features.h"
#include "system/machine_facts_system.h"
#include "system/memory_status.h"
#include "system/usable_cpus.h"

namespace {

std::string or_unknown(const std::string& text) { return text.empty() ? fact_unknown : text; }

// The value of an os-release assignment: quotes taken off, backslash escapes resolved.
std::string shell_value(const std::string& raw) {
  std::string value;
  char quote = 0;
  for (size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    // Trace: "A\"B" gives A"B. Inside single quotes a backslash stays as written, so 'a\b' gives
    // a\b. A quote of the other kind inside quotes is kept as an ordinary character.
    if (quote == 0 && (c == '"' || c == '\'')) {
      quote = c;
    } else if (c == quote) {
      quote = 0;
    } else if (c == '\\' && quote != '\'' && i + 1 < raw.size()) {
      value += raw[++i];
    } else {
      value += c;
    }
  }
  return value;
}

std::string compiler_name() {
#if defined(__clang__)
  return "Clang " __clang_version__;
#elif defined(__GNUC__)
  return "GCC " __VERSION__;
#else
  return fact_unknown;
#endif
}

}  // namespace

std::string os_release_name(const std::string& text) {
  std::istringstream lines(text);
  std::string line, pretty, name, version;
  // A key that appears twice keeps its last value.
  while (std::getline(lines, line)) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const std::string value = shell_value(line.substr(eq + 1));
    if (key == "PRETTY_NAME") pretty = value;
    if (key == "NAME") name = value;
    if (key == "VERSION_ID") version = value;
  }
  if (!pretty.empty()) return pretty;
  // NAME=Name with VERSION_ID="12" gives "Name 12".
  if (!name.empty()) return version.empty() ? name : name + " " + version;
  return fact_unknown;
}

MachineFacts gather_machine_facts(int32_t threads) {
  MachineFacts facts;
  facts.processor = or_unknown(processor_model());
  facts.usable_processors = usable_cpus();
  facts.threads = threads > 0 ? threads : -1;
  const MemoryStatus memory = read_memory_status();
  facts.memory_total = memory.total > 0 ? static_cast<int64_t>(memory.total) : -1;
  // An unreadable total marks available memory unknown as well.
  facts.memory_available = memory.total > 0 ? static_cast<int64_t>(memory.available) : -1;
  facts.kernel = kernel_name();
  facts.distribution = distribution_name();
  facts.version = KELVORU_VERSION;
  facts.compiler = compiler_name();
  facts.instruction_set = cpu_has_avx2() ? "AVX2" : "SSE2";
  return facts;
}

std::string iso8601_utc(time_t t) {
  struct tm utc {};
  char text[32];
  // Gives an empty string when t cannot be broken down or the text does not fit the 32 bytes.
  if (!utc_time(t, utc) || std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc) == 0)
    return "";
  return text;
}
