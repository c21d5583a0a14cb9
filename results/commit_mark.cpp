#include "results/commit_mark.h"

#include <cerrno>
#include <cstdio>

#include "results/file_names.h"
#include "results/records.h"
#include "results/replace_file.h"
#include "results/sha256.h"
#include "results/sizes.h"
#include "results/write_failure.h"
#include "store/file_facts.h"
#include "store/file_io.h"
#include "text/format_text.h"
#include "text/language.h"
#include "text/texts.h"

namespace {

bool exists(const char* name) {
  FileFacts st;
  return name_facts(name, st);
}

// Syncs the working directory: the names made or renamed in it reach the disk.
bool sync_directory() { return sync_working_folder(); }

// The bytes of name when it is a regular file of one link that belongs to the user and holds
// at most bound bytes (opened without following a link or waiting on a FIFO); false otherwise.
bool read_own_file(const char* name, int64_t bound, std::string& bytes) {
  const int fd = open_for_reading(name, false);
  if (fd < 0) return false;
  FileFacts st;
  bool good = descriptor_facts(fd, st) && st.kind == FileKind::regular && st.links == 1 &&
              st.own && st.size <= bound;
  bytes.clear();
  if (good) {
    char block[4096];
    int64_t got;
    while ((got = read_some(fd, block, sizeof block)) > 0 && static_cast<int64_t>(bytes.size()) <= bound)
      bytes.append(block, static_cast<size_t>(got));
    good = got == 0 && static_cast<int64_t>(bytes.size()) <= bound;
  }
  close_descriptor(fd);
  return good;
}

// Whether the mark's commit may be finished: see finish_interrupted_commit.
bool mark_vouches() {
  if (exists(file_name::result_temp)) return false;  // pi.dat was not replaced
  std::string mark, temp;
  if (!read_own_file(file_name::commit_mark, 128, mark)) return false;
  if (!read_own_file(file_name::records_temp, records_bound, temp)) return false;
  int k = -1, seconds = -1, used = 0;
  char digest[65] = "";
  if (std::sscanf(mark.c_str(), "%d %d %64[0-9a-f]%n", &k, &seconds, digest, &used) != 3 ||
      mark != format_text("%d %d %s\n", k, seconds, digest) || k < 0 || k >= size_count ||
      seconds < 0 || seconds > record_max)
    return false;
  Sha256 hash;
  hash.update(temp.data(), temp.size());
  if (hash.hex() != digest) return false;
  RecordSlots now, finished;
  if (!parse_records(temp.data(), temp.size(), finished) || records_file_text(finished) != temp)
    return false;
  std::string old;
  // A damaged or missing kiroku.dat reads as fifteen -1, as loading it would leave it.
  if (!read_own_file(file_name::records, records_bound, old) ||
      !parse_records(old.data(), old.size(), now))
    now.fill(-1);
  for (int i = 0; i < size_count; ++i)
    if (i != k && finished[i] != now[i]) return false;
  return finished[k] == seconds;
}

}  // namespace

bool commit_mark_set(int32_t k, int32_t seconds, const std::string& digest, std::string& error) {
  const std::string line = format_text("%d %d %s\n", k, seconds, digest.c_str());
  FILE* f = create_fresh(file_name::commit_mark);
  const bool made = f != nullptr && io_write(f, line.data(), line.size()) && io_sync(f);
  const int failure = errno;
  if (f != nullptr && io_close(f) && made && sync_directory()) return true;
  const int reason = made ? errno : failure;
  io_remove(file_name::commit_mark);
  error = write_failure(file_name::records, reason);  // the mark is a part of the record's commit
  return false;
}

void commit_mark_clear() { io_remove(file_name::commit_mark); }

std::string finish_interrupted_commit() {
  if (!exists(file_name::commit_mark)) return "";
  if (mark_vouches() && io_rename(file_name::records_temp, file_name::records)) {
    commit_mark_clear();
    return "";
  }
  commit_mark_clear();
  io_remove(file_name::records_temp);
  return local_text(text::commit_mark_refused);
}
