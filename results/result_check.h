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
  bool no_final_newline = false;  // the length is a size's but for its final newline, which
                                  // the check takes as there (a text editor's saving)
  bool directory = false;  // not_regular: it is a directory
  std::string sha256;      // of the LF text read (correct, wrong_digits), final newline included
  int error_number = 0;    // unreadable: the errno of the stat, open or read; 0 when the file
                           // changed (its length, modification time or identity) while it was
                           // read
};

// Checks the file at path. The name is looked at (stat) first: a FIFO, a device or anything
// else that is no regular file is never opened, nor is a regular file of no size's length.
// Otherwise the file is opened, checked (fstat) to be the very file looked at, and read to
// exactly the length recognised, however it grows meanwhile; a length or modification time
// that moved by the end of the read makes the check unreadable with error_number 0.
FileCheck check_result_file(const char* path);

// Where a file of size k departs from reference, the decimal text "3.1415…" of that size
// (4n decimals), compared character by character with the file's characters other than
// blanks, CRs and newlines.
struct WrongDigits {
  int64_t count = 0;   // characters that differ, an extra or missing one counted too
  int64_t place = -1;  // the first: its decimal place (1 for the first digit after the point;
                       // 0 for the "3." itself); -1 when none differs
  int64_t line = 0;    // its line and column in the file, from 1 (columns in bytes)
  int64_t column = 0;
  // Where the file's layout (its blanks and newlines, CRs aside) first departs from pi.dat's,
  // which matters when every digit is right: the line and column from 1, -1 when none does,
  // and the character expected there ('\0' for the end of the file).
  int64_t layout_line = -1;
  int64_t layout_column = 0;
  char layout_expected = 0;
  bool final_newline = false;  // the file's last character is a newline
};

// Compares the file at path, which check (of check_result_file, verdict wrong_digits) found to
// be of size check.k, with reference, and its layout with pi.dat's layout of reference (a
// final newline that check found missing is no departure). False (and error_number as in FileCheck) when it could
// not be read again or changed since it was checked.
bool find_wrong_digits(const char* path, const FileCheck& check, const std::string& reference,
                       WrongDigits& wrong, int& error_number);
