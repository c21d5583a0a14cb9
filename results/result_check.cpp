#include "results/result_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "results/result_files.h"
#include "results/sha256.h"
#include "results/sizes.h"

namespace {

constexpr size_t block_bytes = size_t{1} << 20;

// Feeds a CR LF text to the hash as the LF text it stands for: each CR directly before a LF is
// dropped; any other CR stays (and so makes the digest differ). A CR at the end of one block
// waits for the first byte of the next.
class LfHash {
 public:
  explicit LfHash(bool crlf) : crlf_(crlf) {}
  void update(char* data, size_t size) {
    if (!crlf_) return hash_.update(data, size);
    size_t kept = 0;
    for (size_t i = 0; i < size; ++i) {
      const char c = data[i];
      if (cr_pending_ && c != '\n') data[kept++] = '\r';
      cr_pending_ = c == '\r';
      if (!cr_pending_) data[kept++] = c;
    }
    hash_.update(data, kept);
  }
  std::string hex() {
    if (cr_pending_) hash_.update("\r", 1);
    return hash_.hex();
  }

 private:
  Sha256 hash_;
  bool crlf_;
  bool cr_pending_ = false;
};

// Reads fd to its end through the hash; false with errno (or 0 for a length other than
// bytes) when it could not.
bool hash_file(int fd, int64_t bytes, LfHash& hash, int& error_number) {
  const auto block = std::make_unique_for_overwrite<char[]>(block_bytes);
  int64_t done = 0;
  for (;;) {
    const ssize_t got = ::read(fd, block.get(), block_bytes);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error_number = errno;
      return false;
    }
    if (got == 0) break;
    hash.update(block.get(), static_cast<size_t>(got));
    done += got;
  }
  error_number = 0;
  return done == bytes;
}

}  // namespace

int64_t result_file_bytes(int32_t k, int32_t newline_bytes) {
  const int64_t digits = size_digits(k);
  const int64_t lines = digits / 100;  // full lines; the last line is never full
  const int64_t rest = digits % 100;
  const int64_t newlines = 2 + lines + lines / 10 + 1;  // "3." and the empty line, lines, blocks
  // "3.", 109 characters per full line, the last line's digits and the blanks between groups.
  return 2 + lines * 109 + rest + (rest + 9) / 10 - 1 + newlines * newline_bytes;
}

FileCheck check_result_file(const char* path) {
  FileCheck check;
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    check.error_number = errno;
    return check;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    check.error_number = errno;
    ::close(fd);
    return check;
  }
  if (!S_ISREG(st.st_mode)) {
    check.verdict = FileVerdict::not_regular;
    check.directory = S_ISDIR(st.st_mode);
    ::close(fd);
    return check;
  }
  check.bytes = st.st_size;
  check.verdict = FileVerdict::wrong_length;
  for (int32_t k = 0; k < size_count; ++k) {
    if (check.bytes == result_file_bytes(k, 1)) check.k = k;
    if (check.bytes == result_file_bytes(k, 2)) {
      check.k = k;
      check.crlf = true;
    }
  }
  if (check.k < 0) {
    ::close(fd);
    return check;
  }
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  LfHash hash(check.crlf);
  if (!hash_file(fd, check.bytes, hash, check.error_number)) {
    check.verdict = FileVerdict::unreadable;
    ::close(fd);
    return check;
  }
  ::close(fd);
  check.sha256 = hash.hex();
  check.verdict = check.sha256 == result_sha256_table[check.k] ? FileVerdict::correct
                                                               : FileVerdict::wrong_digits;
  return check;
}
