// Facts about the machine and the process that a machine-readable report names beside a run.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The processor's model name as /proc/cpuinfo gives it ("model name" of the first processor);
// empty when there is none.
std::string processor_model();

// The largest resident memory of this process so far, in bytes (getrusage).
int64_t peak_memory_bytes();

// t as an ISO 8601 date and time in UTC, to the second: "2026-12-15T12:31:48Z".
std::string iso8601_utc(time_t t);
