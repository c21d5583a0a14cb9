// The machine's facts on POSIX: uname, os-release, /proc/cpuinfo, getrusage.
#include <sys/resource.h>
#include <sys/utsname.h>

#include <sstream>

#include "system/machine_facts.h"
#include "system/machine_facts_system.h"
#include "system/system_file.h"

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

std::string kernel_name() {
  struct utsname names {};
  if (::uname(&names) != 0) return fact_unknown;
  return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

std::string distribution_name() {
  std::string release;
  if (!read_system_file("/etc/os-release", release))
    read_system_file("/usr/lib/os-release", release);
  return os_release_name(release);
}

bool utc_time(time_t t, struct tm& utc) { return ::gmtime_r(&t, &utc) != nullptr; }
