#include "results/write_failure.h"

#include <cerrno>
#include <cstring>

#include "store/file_io.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

std::string failure_reason(int err) {
  switch (err) {
    case 0:
      return "";
    case ENOSPC:
#ifdef EDQUOT  // a user's quota reached, where the system has quotas (not Windows)
    case EDQUOT:
#endif
      return local_text(text::reason_no_space);
    case EROFS:
      return local_text(text::reason_read_only);
    case EACCES:
    case EPERM:
      return local_text(text::reason_permission);
    case EFBIG:
      return local_text(text::reason_too_large);
    case ELOOP:   // a symbolic link, which no open follows
    case EMLINK:  // a second hard link, which file_io refuses for writing
      return local_text(text::reason_link);
    case EINVAL:  // file_io's refusal of a file that is not a regular one
    case ENXIO:   // a FIFO without a reader, or a device file without its device
      return local_text(text::reason_not_regular);
    default:
      return format_text(local_text(text::reason_other), std::strerror(err));
  }
}

std::string write_failure(const char* name, int err) {
  return format_text(local_text(text::write_failed), name) + failure_reason(err);
}

bool close_written(FILE* f, bool written) {
  const int write_error = errno;
  const bool closed = io_close(f);
  if (!written) errno = write_error;
  return written && closed;
}
