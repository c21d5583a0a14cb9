// format_text: printf-style formatting into a std::string, the one formatter of the memo lines,
// the message texts and the log line (any length; the result holds no terminating zero).
#pragma once

#include <string>

std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));

// n with a comma between groups of three digits: 1048576 → "1,048,576".
std::string with_commas(long long n);

// n as the chosen language (text/language.h) writes a count in running text: with commas in
// English, plain as the system's own texts write it otherwise.
std::string count_text(long long n);
