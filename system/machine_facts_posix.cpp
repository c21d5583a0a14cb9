#include "system/machine_facts.h"

#include <sys/resource.h>
#include <sys/utsname.h>

#include <sstream>

#include "system/cpu_features.h"
#include "system/memory_status.h"
#include "system/system_file.h"
#include "system/usable_cpus.h"

namespace {

std::string or_unknown(const std::string& text) { return text.empty() ? fact_unknown : text; }

// The value of an os-release assignment: quotes taken off, backslash escapes resolved.
std::string shell_value(const std::string& raw) {
  std::string value;
  char quote = 0;
  for (size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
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

std::string kernel_name() {
  struct utsname names {};
  if (::uname(&names) != 0) return fact_unknown;
  return std::string(names.sysname) + " " + names.release + " " + names.machine;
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
  facts.memory_available = memory.total > 0 ? static_cast<int64_t>(memory.available) : -1;
  facts.kernel = kernel_name();
  std::string release;
  if (!read_system_file("/etc/os-release", release))
    read_system_file("/usr/lib/os-release", release);
  facts.distribution = os_release_name(release);
  facts.version = KELVORU_VERSION;
  facts.compiler = compiler_name();
  facts.instruction_set = cpu_has_avx2() ? "AVX2" : "SSE2";
  return facts;
}

std::string processor_model() {
  // The first processor's lines are at the start; a machine of many processors has a long file.
  std::string text;
  read_system_file("/proc/cpuinfo", text, 65536);
  std::istringstream cpuinfo(text);
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("model name", 0) != 0) continue;
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const size_t start = line.find_first_not_of(" \t", colon + 1);
    return start == std::string::npos ? "" : line.substr(start);
  }
  return "";
}

int64_t peak_memory_bytes() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<int64_t>(usage.ru_maxrss) * 1024;  // Linux counts kibibytes
}

std::string iso8601_utc(time_t t) {
  struct tm utc {};
  char text[32];
  if (::gmtime_r(&t, &utc) == nullptr ||
      std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc) == 0)
    return "";
  return text;
}
