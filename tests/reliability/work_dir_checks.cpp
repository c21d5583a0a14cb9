/*
 * Builds and checks the files of a run's working directory. records_text writes slots one per
 * line, and strict_records reads such text back while refusing any other form. expected_result
 * derives each size's pi.dat from MPFR and caches it. log_with_new_lines checks lines appended to
 * an earlier log, and transient_files lists leftover scratch files. user_files and seed_user_files
 * capture and restore the three user files, and on POSIX a global test environment moves temporary
 * directories to /dev/shm when it is writable.
 */
#include "reliability/work_dir_checks.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>

#include "support/pi_digits.h"
#include "support/recording_toolkit.h"
#include "support/temp_dir.h"

std::string records_text(const RecordSlots& slots) {
  std::string text;
  for (int32_t v : slots) text += std::to_string(v) + "\n";
  return text;
}

bool strict_records(const std::string& text, RecordSlots& slots) {
  size_t at = 0;
  for (int32_t& slot : slots) {
    const size_t nl = text.find('\n', at);
    if (nl == std::string::npos) return false;
    const std::string line = text.substr(at, nl - at);
    long long v = 0;
    char extra = 0;
    // A second field from %c means text after the number, and the to_string round trip refuses
    // other spellings: "+5" reads as 5 but prints as "5", so it fails.
    if (std::sscanf(line.c_str(), "%lld%c", &v, &extra) != 1 || std::to_string(v) != line ||
        v < -1 || v > record_max)
      return false;
    slot = static_cast<int32_t>(v);
    at = nl + 1;
  }
  return at == text.size();
}

const std::string& expected_result(int k) {
  static std::map<int, std::string> results;
  std::string& r = results[k];
  // An empty string marks a size not yet computed; std::map references stay valid across inserts,
  // so the returned reference lasts. k = 2 asks for 65,536 decimals.
  if (r.empty()) r = expected_layout(mpfr_pi_decimals(16384L << k));
  return r;
}

bool log_with_new_lines(const std::string& text, const std::string& prefix, int count, int k) {
  if (text.compare(0, prefix.size(), prefix) != 0) return false;
  char digits[16];
  // k = 0 gives "    16384": nine columns, right-aligned, compared with the first nine characters
  // of each new line.
  std::snprintf(digits, sizeof digits, "%9ld", 16384L << k);
  size_t at = prefix.size();
  for (int i = 0; i < count; ++i) {
    const size_t nl = text.find('\n', at);
    if (nl == std::string::npos || text.compare(at, 9, digits) != 0) return false;
    at = nl + 1;
  }
  return at == text.size();
}

std::vector<std::string> transient_files(const std::string& dir) {
  std::vector<std::string> found;
  for (const char* name : {"i1.dat", "i2.dat", "i3.dat", "i4.dat", "i5.dat", "i6.dat", "pai.dat",
                           "pi.dat.tmp", "kiroku.dat.tmp", "kiroku.dat.commit"}) {
    std::error_code error;
    const auto path = std::filesystem::u8path(dir + "/" + name);
    // symlink_status counts a dangling link too, and the error_code overload keeps a failed lookup
    // from throwing.
    if (std::filesystem::exists(std::filesystem::symlink_status(path, error))) found.push_back(name);
  }
  return found;
}

UserFiles user_files(const std::string& dir) {
  return {read_file(dir + "/kiroku.dat"), read_file(dir + "/pi.dat"), read_file(dir + "/pi.log")};
}

void seed_user_files(const std::string& dir, const UserFiles& files) {
  write_file(dir + "/kiroku.dat", files.records);
  write_file(dir + "/pi.dat", files.result);
  write_file(dir + "/pi.log", files.log);
}

#ifndef _WIN32  // Windows has no memory file system at a known path
#include <unistd.h>

namespace {

// The runs rewrite their scratch files hundreds of times; on a disk each truncating rewrite
// waits for a flush, so the temporary directories go to a memory file system where there is one.
class MemoryTempDirs : public ::testing::Environment {
 public:
  void SetUp() override {
    // Overwrite flag 0 keeps a TMPDIR the user already set.
    if (access("/dev/shm", W_OK) == 0) setenv("TMPDIR", "/dev/shm", 0);
  }
};
const auto* memory_temp_dirs = ::testing::AddGlobalTestEnvironment(new MemoryTempDirs);

}  // namespace
#endif

UserFiles older_user_files() {
  RecordSlots slots;
  slots.fill(-1);
  slots[0] = 99'999;  // improved by any run
  return {records_text(slots), "3.\n\n1415926535 (an older result)\n", "an older log line\n"};
}
