// Facts about the machine and the process that a report names beside a run: what made a time,
// so that times from two machines, two thread counts or two builds can be told apart.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The text of a fact that could not be read.
inline constexpr char fact_unknown[] = "unknown";

// What a run was made on and with. A text that cannot be read is fact_unknown, a count -1;
// gathering never fails.
struct MachineFacts {
  std::string processor;        // model name of the first processor (/proc/cpuinfo)
  int32_t usable_processors;    // processors this process may run on (system/usable_cpus.h)
  int32_t threads;              // threads the arithmetic uses, as the caller gives it
  int64_t memory_total;         // physical memory in bytes (system/memory_status.h)
  int64_t memory_available;     // memory a new process may still take, in bytes
  std::string kernel;           // uname: system, release and machine, "Linux 6.1.0-28-amd64 x86_64"
  std::string distribution;     // PRETTY_NAME of /etc/os-release, "Debian GNU/Linux 12 (bookworm)"
  std::string version;          // the program's version
  std::string compiler;         // the compiler that built the program, "GCC 12.2.0"
  std::string instruction_set;  // the vectors the transform's kernels run: "AVX2" or "SSE2"
};

// Gathers every fact once, for a run on threads threads (0 or less: unknown). Reads
// /proc/cpuinfo, /proc/meminfo, the cgroup files, uname and /etc/os-release (or
// /usr/lib/os-release); allocates: for set-up code, not for the arithmetic.
MachineFacts gather_machine_facts(int32_t threads);

// The distribution's name from the text of an os-release file: PRETTY_NAME (quotes and shell
// escapes taken off), else NAME and VERSION_ID, else fact_unknown.
std::string os_release_name(const std::string& text);

// The processor's model name as /proc/cpuinfo gives it ("model name" of the first processor);
// empty when there is none.
std::string processor_model();

// The largest resident memory of this process so far, in bytes (getrusage).
int64_t peak_memory_bytes();

// t as an ISO 8601 date and time in UTC, to the second: "2026-12-15T12:31:48Z".
std::string iso8601_utc(time_t t);
