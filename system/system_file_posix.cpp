#include "system/system_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

bool read_system_file(const std::string& path, std::string& text, size_t limit) {
  text.clear();
  // O_NONBLOCK: a FIFO at the name opens at once instead of waiting for a writer (and is
  // refused below); O_NOCTTY: a terminal there never becomes ours.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  std::string buffer(limit, '\0');
  size_t have = 0;
  while (ok && have < limit) {
    const ssize_t got = ::read(fd, buffer.data() + have, limit - have);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    have += static_cast<size_t>(got);
  }
  ::close(fd);
  if (!ok) return false;
  buffer.resize(have);
  text = std::move(buffer);
  return true;
}
