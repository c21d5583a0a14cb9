// "pai.dat" and its grouped copy "pi.dat".

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "results/file_names.h"
#include "results/grouped_digits_seam.h"
#include "results/replace_file.h"
#include "results/result_files.h"
#include "results/sha256.h"
#include "results/write_failure.h"
#include "store/file_facts.h"
#include "store/file_io.h"
#include "store/scratch_store.h"
#include "system/stop_request.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

constexpr size_t chunk = size_t{1} << 20;

// The decimal place that the copies alter (seam_grouped_digits_fault); 0 for none; and how
// many copies are still left sound before the fault starts.
int64_t fault_place = 0;
int32_t sound_copies = 0;

// Buffered output through io_write, each block hashed as it goes out (it is in the caches
// then); after the first failed write it writes nothing more.
class ChunkWriter {
 public:
  explicit ChunkWriter(FILE* f) : f_(f) { buffer_.reserve(chunk); }
  void put(char c) {
    buffer_.push_back(c);
    if (buffer_.size() == chunk) flush();
  }
  bool flush() {
    if (ok_ && !buffer_.empty()) {
      hash_.update(buffer_.data(), buffer_.size());
      ok_ = io_write(f_, buffer_.data(), buffer_.size());
    }
    buffer_.clear();
    return ok_;
  }
  // The SHA-256 of everything written; once, after the last flush.
  std::string digest() { return hash_.hex(); }

 private:
  FILE* f_;
  std::vector<char> buffer_;
  Sha256 hash_;
  bool ok_ = true;
};

// The grouping counters: digits in the group, groups in the line, lines in the block.
struct Grouping {
  int g = 0, q = 0, b = 0;

  // Copies one character of the number text (not the e) with the layout that follows it.
  void copy(char c, ChunkWriter& out) {
    out.put(c);
    if (c < '0' || c > '9') {  // the point (or a sign): ends the line, then an empty line
      out.put('\n');
      out.put('\n');
      g = q = b = 0;
      return;
    }
    if (++g < 10) return;
    g = 0;
    if (++q < 10) {
      out.put(' ');
      return;
    }
    q = 0;
    out.put('\n');
    if (++b == 10) {
      b = 0;
      out.put('\n');
    }
  }
};

enum class CopyEnd { at_e, end_of_text, read_failed, write_failed, stopped, not_pi };

// Streams in (size bytes) through the grouping into out, up to the letter e; ends early when
// a stop is requested.
CopyEnd copy_grouped(FILE* in, size_t size, ChunkWriter& out) {
  // Not cleared first: every byte used is read into it.
  const auto block = std::make_unique_for_overwrite<char[]>(size < chunk ? size : chunk);
  Grouping grouping;
  const bool faulty_copy = fault_place > 0 && sound_copies == 0;
  if (sound_copies > 0) --sound_copies;
  for (size_t done = 0; done < size;) {
    if (run_stop_requested()) return CopyEnd::stopped;
    const size_t bytes = size - done < chunk ? size - done : chunk;
    if (!io_read(in, block.get(), bytes)) return CopyEnd::read_failed;
    // The text is "3." and the decimals: decimal place p is byte p + 1.
    const size_t faulty = static_cast<size_t>(fault_place + 1);
    if (faulty_copy && faulty >= done && faulty < done + bytes) {
      char& c = block[faulty - done];
      if (c >= '0' && c <= '9') c = c == '9' ? '0' : static_cast<char>(c + 1);
    }
    done += bytes;
    for (size_t i = 0; i < bytes; ++i) {
      if (block[i] == 'e') {
        out.put('\n');
        return out.flush() ? CopyEnd::at_e : CopyEnd::write_failed;
      }
      grouping.copy(block[i], out);
    }
    if (!out.flush()) return CopyEnd::write_failed;
  }
  return CopyEnd::end_of_text;
}

}  // namespace

bool write_number_text(const char* text, std::string& error) {
  FILE* f = create_fresh(file_name::number_text);
  bool ok = f != nullptr;
  if (ok) {
    // The text is the size of the result (268 MB at the largest size): write it where it
    // stands, then its newline, rather than copy it into a line of its own.
    ok = close_written(f, io_write(f, text, std::strlen(text)) && io_write(f, "\n", 1));
  }
  if (ok) return true;
  const int failure = errno;
  io_remove(file_name::number_text);
  error = write_failure(file_name::number_text, failure);
  return false;
}

void seam_grouped_digits_fault(int64_t place, int32_t sound) {
  fault_place = place;
  sound_copies = sound;
}

bool write_grouped_digits(const char* expected, std::string& digest, std::string& error) {
  FILE* in = io_open(file_name::number_text, IoMode::read);
  FileFacts st;
  if (in == nullptr || !stream_facts(in, st)) {
    if (in != nullptr) io_close(in);
    io_remove(file_name::number_text);
    error = format_text(local_text(text::read_failed), file_name::number_text);
    return false;
  }
  FILE* out = replace_begin(file_name::result_temp);
  CopyEnd end = CopyEnd::write_failed;
  if (out != nullptr) {
    ChunkWriter writer(out);
    end = copy_grouped(in, static_cast<size_t>(st.size), writer);
    if (end == CopyEnd::at_e) digest = writer.digest();
  }
  int failure = errno;  // why pi.dat.tmp could not be made or written, when it could not
  if (!io_close(in) && end == CopyEnd::at_e) end = CopyEnd::read_failed;
  io_remove(file_name::number_text);
  if (end == CopyEnd::at_e && run_stop_requested()) end = CopyEnd::stopped;
  if (end == CopyEnd::at_e && digest != expected) end = CopyEnd::not_pi;
  if (end == CopyEnd::at_e) {
    if (replace_ready(out, file_name::result_temp, file_name::result)) return true;
    failure = errno;
  } else {
    replace_abandon(out, file_name::result_temp);
  }
  switch (end) {
    case CopyEnd::end_of_text:
      error = local_text(text::pai_incomplete);
      break;
    case CopyEnd::read_failed:
      error = format_text(local_text(text::read_failed), file_name::number_text);
      break;
    case CopyEnd::stopped:
      error.clear();
      break;
    case CopyEnd::not_pi:
      error = local_text(text::result_mismatch);
      break;
    default:
      error = write_failure(file_name::result, failure);
      break;
  }
  return false;
}
