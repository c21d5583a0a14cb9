// The facts of system/machine_facts.h that each operating system tells in its own way
// (machine_facts_posix.cpp, machine_facts_windows.cpp).
#pragma once

#include <ctime>
#include <string>

// The system's name, release and machine ("Linux 6.1.0-28-amd64 x86_64",
// "Windows 10.0.19045 x86_64"), or fact_unknown.
std::string kernel_name();
// The distribution or edition ("Debian GNU/Linux 12 (bookworm)"), or fact_unknown.
std::string distribution_name();
// t broken down in UTC; false when it cannot be.
bool utc_time(time_t t, struct tm& utc);
