// The result files of a run: the final words, "pai.dat" (the decimal text), its grouped copy
// "pi.dat" and the line appended to "pi.log".
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "bignum/big_real.h"

// Row k: the decimals of π at places 4n − 7 … 4n (n = 2^(k+12)) as two base-10,000 words.
extern const int16_t final_word_table[15][2];

// Row k: the SHA-256 of the correct "pi.dat" of size k (LF newlines), 64 lower-case
// hexadecimal digits as sha256sum prints them.
extern const char* const result_sha256_table[15];

// Overwrites words n − 1 and n of x (count = n + 2 words, the last eight decimals written out)
// with row k of final_word_table; sign, exponent and the other words stay.
void set_final_words(int32_t count, int32_t k, BigReal& x);

// Writes text and a newline to "pai.dat" (created afresh, as by create_fresh). Returns false
// with the message in error, and no "pai.dat" left, on failure.
bool write_number_text(const char* text, std::string& error);

// Copies "pai.dat" into "pi.dat.tmp" laid out in groups: the characters up to the letter e,
// each digit counted into groups of ten (a blank after each group), ten groups to a line (a
// newline instead), ten lines to a block (one more newline); any other character is followed by
// two newlines and restarts the counts; at the e one newline ends the file. The bytes are
// hashed as they are written: digest receives their SHA-256 (hexadecimal) when the copy is
// complete. The copy is left complete and synced to the disk for the run's commit
// (results/commit_results.h) to rename over "pi.dat" only when digest equals expected; "pai.dat" is
// removed in every case. Returns false with the message in error, and no "pi.dat.tmp" left,
// when a file failed, "pai.dat" ended without the letter e or the digest differs
// (text::result_mismatch), or when a stop was requested (request_run_stop) by the end of
// the copy (error is then empty). "pi.dat" is never touched here.
bool write_grouped_digits(const char* expected, std::string& digest, std::string& error);

// The log line (UTF-8) of a run of digits decimals that took hours, minutes, seconds, logged at
// the time whose ctime text is date (24 characters and a newline).
std::string log_line(int32_t digits, int32_t hours, int32_t minutes, int32_t seconds,
                     const std::string& date);

// Longest "pi.log" that is read: far more than any history of runs writes (a line is 70 bytes).
inline constexpr int64_t log_bound = int64_t{64} << 20;

// The whole of "pi.log" as it stands (CP932), read through the checked file calls: a link at the
// name is not followed, a FIFO or device there is refused without waiting. False, with the
// system's error number in err, when it cannot be read; EFBIG, with its length in size, when it
// is longer than log_bound (nothing of it read). The file is never changed.
bool read_log(std::string& bytes, int& err, int64_t& size);

// The line a run appends to "pi.log", kept so that it can be taken back: the file is written
// and, if need be, cut back through the one descriptor that appended, never opened again by name.
class LogAppend {
 public:
  LogAppend() = default;
  ~LogAppend();
  LogAppend(const LogAppend&) = delete;
  LogAppend& operator=(const LogAppend&) = delete;

  // Appends the log line for the time logged, in CP932, to "pi.log" (created if missing; an
  // existing name must be a regular file with one link). On a failure the file is cut back to
  // its old length where possible, and false is returned with the message in error.
  bool append(int32_t digits, int32_t hours, int32_t minutes, int32_t seconds, time_t logged,
              std::string& error);

  // Takes back the line appended: cuts the file back to its old length, or removes it when
  // the append created it. For a run that fails after its log line, so that the log keeps no
  // line of a run that reported a failure.
  void take_back();

 private:
  int fd_ = -1;
  int64_t old_length_ = -1;  // -1: the append created the file
};
