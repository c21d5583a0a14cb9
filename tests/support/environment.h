// The process's environment as the tests set it: environment_posix.cpp (setenv, tzset) and
// environment_windows.cpp (the C runtime's _putenv_s, _tzset).
#pragma once

// Sets the variable name to value for this process and the programs it starts.
void set_environment(const char* name, const char* value);
// Dates from now on in UTC (the time zone TZ), whatever the machine's zone.
void use_utc_dates();
