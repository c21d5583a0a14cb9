// Checking a digits file against the known results: its size is recognised from its length,
// its bytes are hashed as they are read (a block at a time, whatever the size) and the digest
// is compared with the size's row of result_sha256_table. The file is only read.
#pragma once

#include <cstdint>
#include <string>

// The length in bytes of the correct "pi.dat" of size k (0 … 14) with newlines of
// newline_bytes bytes each: 1 for LF, 2 for CR LF.
int64_t result_file_bytes(int32_t k, int32_t newline_bytes);

enum class FileVerdict {
  correct,       // the digits of π of size k, every one right
  wrong_digits,  // the length of size k, other bytes
  wrong_length,  // a regular file whose length is no size's
  not_regular,   // a directory, a device, a pipe, …
  unreadable,    // cannot be opened or read (error_number says why)
};

struct FileCheck {
  FileVerdict verdict = FileVerdict::unreadable;
  int32_t k = -1;          // the size recognised from the length (correct, wrong_digits)
  int64_t bytes = -1;      // the file's length (a regular file)
  bool crlf = false;       // its newlines are CR LF (checked as the LF text they stand for)
  bool directory = false;  // not_regular: it is a directory
  std::string sha256;      // of the LF text read (correct, wrong_digits)
  int error_number = 0;    // unreadable: the errno of the open or read; 0 when the file
                           // changed its length while it was read
};

// Checks the file at path. A name that is a FIFO or a device is never waited on or read.
FileCheck check_result_file(const char* path);
