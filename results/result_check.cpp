#include "results/result_check.h"

#include <cerrno>
#include <memory>

#include "results/result_files.h"
#include "results/sha256.h"
#include "results/sizes.h"
#include "store/file_facts.h"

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

// Whether the file behind fd is still the regular file looked at: the same identity, length and
// modification time.
bool same_file(int fd, const FileFacts& looked) {
  FileFacts now;
  return descriptor_facts(fd, now) && now.kind == FileKind::regular &&
         now.device == looked.device && now.index == looked.index && now.size == looked.size &&
         now.modified_ns == looked.modified_ns;
}

// Opens the regular file looked at (by stat) under path for reading, or returns -1 with
// error_number: errno, or 0 when the name now leads elsewhere or the file changed.
int open_looked_at(const char* path, const FileFacts& looked, int& error_number) {
  const int fd = open_for_reading(path, true);
  if (fd < 0) {
    error_number = errno;
    return -1;
  }
  if (same_file(fd, looked)) return fd;
  close_descriptor(fd);
  error_number = 0;
  return -1;
}

// Reads exactly bytes bytes of fd, a block at a time, handing each to use(data, size); then
// checks that the file is still as looked at. False with error_number (errno, or 0 for a file
// that ended early or changed) when it could not.
template <class Use>
bool read_exactly(int fd, int64_t bytes, const FileFacts& looked, int& error_number, Use use) {
  advise_reading_in_order(fd);
  const auto block = std::make_unique_for_overwrite<char[]>(block_bytes);
  for (int64_t done = 0; done < bytes;) {
    const int64_t left = bytes - done;
    const size_t want = left < static_cast<int64_t>(block_bytes) ? static_cast<size_t>(left)
                                                                 : block_bytes;
    const int64_t got = read_some(fd, block.get(), want);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      error_number = got < 0 ? errno : 0;
      return false;
    }
    use(block.get(), static_cast<size_t>(got));
    done += got;
  }
  error_number = 0;
  return same_file(fd, looked);
}

// The size whose file has this length, with the newlines it says; -1 for none.
int32_t recognise(int64_t bytes, FileCheck& check) {
  for (int32_t k = 0; k < size_count; ++k) {
    const int64_t lf = result_file_bytes(k, 1), crlf = result_file_bytes(k, 2);
    check.crlf = bytes == crlf || bytes == crlf - 1 || bytes == crlf - 2;
    check.no_final_newline = bytes == lf - 1 || bytes == crlf - 1 || bytes == crlf - 2;
    if (bytes == lf || check.crlf || check.no_final_newline) return k;
  }
  check.crlf = check.no_final_newline = false;
  return -1;
}

// The text of pi.dat for the decimal text "3.1415…": the grouped copy's layout (the digits in
// groups of ten, ten groups a line, an empty line after every ten lines; the point followed by
// two newlines), ending in a newline.
std::string grouped_layout(const std::string& decimals) {
  std::string text;
  text.reserve(decimals.size() + decimals.size() / 9 + 4);
  int groups = 0, lines = 0, digits = 0;
  for (const char c : decimals) {
    text += c;
    if (c < '0' || c > '9') {
      text += "\n\n";
      groups = lines = digits = 0;
      continue;
    }
    if (++digits < 10) continue;
    digits = 0;
    if (++groups < 10) {
      text += ' ';
      continue;
    }
    groups = 0;
    text += '\n';
    if (++lines == 10) {
      lines = 0;
      text += '\n';
    }
  }
  return text + '\n';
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
  FileFacts looked;
  if (!followed_facts(path, looked)) {
    check.error_number = errno;
    return check;
  }
  if (looked.kind != FileKind::regular) {  // never opened: an open alone would release a FIFO's writer
    check.verdict = FileVerdict::not_regular;
    check.directory = looked.kind == FileKind::directory;
    return check;
  }
  check.bytes = looked.size;
  check.verdict = FileVerdict::wrong_length;
  check.k = recognise(check.bytes, check);
  if (check.k < 0) return check;
  check.verdict = FileVerdict::unreadable;
  const int fd = open_looked_at(path, looked, check.error_number);
  if (fd < 0) return check;
  LfHash hash(check.crlf);
  const bool read = read_exactly(fd, check.bytes, looked, check.error_number,
                                 [&](char* data, size_t size) { hash.update(data, size); });
  close_descriptor(fd);
  if (!read) return check;
  if (check.no_final_newline) {
    char newline = '\n';
    hash.update(&newline, 1);
  }
  check.sha256 = hash.hex();
  check.verdict = check.sha256 == result_sha256_table[check.k] ? FileVerdict::correct
                                                               : FileVerdict::wrong_digits;
  return check;
}

bool find_wrong_digits(const char* path, const FileCheck& check, const std::string& reference,
                       WrongDigits& wrong, int& error_number) {
  FileFacts looked;
  if (!followed_facts(path, looked)) {
    error_number = errno;
    return false;
  }
  error_number = 0;
  if (looked.kind != FileKind::regular || looked.size != check.bytes) return false;
  const int fd = open_looked_at(path, looked, error_number);
  if (fd < 0) return false;
  wrong = WrongDigits{};
  const std::string layout = grouped_layout(reference);
  size_t at = 0;      // characters compared so far
  size_t laid = 0;    // characters of the layout compared so far
  int64_t line = 1, column = 0;
  const auto compare = [&](char* data, size_t size) {
    for (size_t i = 0; i < size; ++i) {
      const char c = data[i];
      ++column;
      if (c != '\r' && wrong.layout_line < 0) {
        if (laid >= layout.size() || c != layout[laid]) {
          wrong.layout_line = line;
          wrong.layout_column = column;
          wrong.layout_expected = laid < layout.size() ? layout[laid] : '\0';
        }
        ++laid;
      }
      wrong.final_newline = c == '\n';
      if (c == '\n') {
        ++line;
        column = 0;
      }
      if (c == ' ' || c == '\r' || c == '\n') continue;
      if (at >= reference.size() || c != reference[at]) {
        if (wrong.count++ == 0) {
          wrong.place = at < 2 ? 0 : static_cast<int64_t>(at) - 1;
          wrong.line = line;
          wrong.column = column;
        }
      }
      ++at;
    }
  };
  const bool read = read_exactly(fd, check.bytes, looked, error_number, compare);
  close_descriptor(fd);
  if (!read) return false;
  const size_t expected_end = layout.size() - (check.no_final_newline && !wrong.final_newline);
  if (wrong.layout_line < 0 && laid < expected_end) {  // the file ends early
    wrong.layout_line = line;
    wrong.layout_column = column + 1;
    wrong.layout_expected = layout[laid];
  }
  if (at < reference.size()) {  // characters missing at the end
    if (wrong.count == 0) {
      wrong.place = static_cast<int64_t>(at) - 1;
      wrong.line = line;
      wrong.column = column + 1;
    }
    wrong.count += static_cast<int64_t>(reference.size() - at);
  }
  return true;
}
