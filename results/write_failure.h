// The warning of a file that could not be created or written, with the system's reason.
#pragma once

#include <cstdio>
#include <string>

// The system's reason for a failed file operation, errno err, to follow a warning: a Japanese
// sentence for the common ones (no room on the disk or over the quota, a read-only file system,
// no permission, a file too large) and for file_io's refusals (a link at the name, a file that
// is not a regular one), the C library's text in brackets for any other, and nothing for 0 (no
// system error).
std::string failure_reason(int err);

// "<name>に書き込めませんでした。" followed by failure_reason(err).
std::string write_failure(const char* name, int err);

// Closes f (io_close) after its writes; written: whether they all succeeded. False when a write
// or the close failed, with errno of the first failure, so that the reason told is its own.
bool close_written(FILE* f, bool written);
