// The line that a successful run appends to "pi.log", in CP932.

#include <cerrno>
#include <cstdio>

#include "results/file_names.h"
#include "results/log_format.h"
#include "results/result_files.h"
#include "results/write_failure.h"
#include "store/file_facts.h"
#include "store/file_io.h"
#include "system/clock.h"
#include "system/cp932.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

std::string log_line(int32_t digits, int32_t hours, int32_t minutes, int32_t seconds,
                     const std::string& date) {
  return format_text(log_format::digits, digits) + format_text(log_format::hours, hours) +
         format_text(minutes < 10 ? log_format::minutes_0 : log_format::minutes, minutes) +
         format_text(seconds < 10 ? log_format::seconds_0 : log_format::seconds, seconds) +
         format_text(log_format::date, date.c_str());
}

bool LogAppend::append(int32_t digits, int32_t hours, int32_t minutes, int32_t seconds,
                       time_t logged, std::string& error) {
  error = format_text(local_text(text::write_failed), file_name::log);
  std::string bytes;
  if (!to_cp932(log_line(digits, hours, minutes, seconds, ctime_text(logged)), bytes)) return false;
  FileFacts before;
  const bool existed = name_facts(file_name::log, before);
  FILE* f = io_open(file_name::log, IoMode::append);
  if (f == nullptr) {
    error = write_failure(file_name::log, errno);
    return false;
  }
  // Unbuffered, so the line goes out in io_write; a second descriptor outlives the stream, so
  // that after a failed write or close, or a later failure of the run, the file can be cut back
  // to the length it had: the log never keeps a line of a run that reported a failure, nor half
  // a line.
  std::setvbuf(f, nullptr, _IONBF, 0);
  FileFacts st;
  fd_ = stream_facts(f, st) ? copy_descriptor(f) : -1;
  // The name was empty before this open, or the append extends a file that was there.
  old_length_ = existed && before.device == st.device && before.index == st.index ? st.size : -1;
  const bool written = close_written(f, fd_ >= 0 && io_write(f, bytes.data(), bytes.size()));
  if (!written) {
    const int failure = errno;
    take_back();
    error = write_failure(file_name::log, failure);
    return false;
  }
  error.clear();
  return true;
}

void LogAppend::take_back() {
  if (fd_ < 0) return;
  if (old_length_ < 0) {
    io_remove(file_name::log);
  } else if (!set_descriptor_size(fd_, old_length_)) {
    // Nothing more can be done; the warning that follows is given all the same.
  }
}

bool read_log(std::string& bytes, int& err, int64_t& size) {
  bytes.clear();
  size = 0;
  FILE* f = io_open(file_name::log, IoMode::read);
  if (f == nullptr) {
    err = errno;
    return false;
  }
  FileFacts st;
  if (stream_facts(f, st) && st.size > log_bound) {
    size = st.size;
    io_close(f);
    err = EFBIG;
    return false;
  }
  char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 &&
         static_cast<int64_t>(bytes.size()) <= log_bound)
    bytes.append(buffer, n);
  err = std::ferror(f) != 0 ? errno : 0;
  if (err == 0 && static_cast<int64_t>(bytes.size()) > log_bound) {  // it grew while read
    size = static_cast<int64_t>(bytes.size());
    bytes.clear();
    err = EFBIG;
  }
  const bool closed = io_close(f);
  if (err == 0 && !closed) err = errno;
  return err == 0;
}

LogAppend::~LogAppend() {
  if (fd_ >= 0) close_descriptor(fd_);
}
