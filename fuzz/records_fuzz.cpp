// Fuzz target: the records file. The input bytes become "kiroku.dat" in a private directory
// and go through load_records. Whatever the bytes, the load succeeds with fifteen slots of -1
// or 0 … record_max that agree with a plain model of the reading rules (below), and the file
// is left byte for byte as it was, unless the model calls it damaged: then it holds fifteen
// lines "-1". No temporary file stays behind.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/work_dir.h"
#include "results/records.h"

namespace {

// The model's value of one token: strtoll must take all of it, and the value must be -1 or a
// valid time; anything else is -1.
int32_t model_value(const std::string& token) {
  if (token.empty() || std::isspace(static_cast<unsigned char>(token[0]))) return -1;
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(token.c_str(), &end, 10);
  if (errno != 0 || end != token.c_str() + token.size()) return -1;  // a NUL inside also ends early
  return v < -1 || v > record_max ? -1 : static_cast<int32_t>(v);
}

// The reading rules, written plainly: for each slot skip white space and take the following
// run of other bytes as its token; a slot whose token (or white space, when the token is
// missing) runs to the end of the data is the last read. The data are complete when that last
// slot is slot 14 or the end was never reached; damaged data give -1 everywhere.
bool model_records(const std::string& data, RecordSlots& slots) {
  slots.fill(-1);
  size_t at = 0;
  const auto space = [&](size_t i) { return std::isspace(static_cast<unsigned char>(data[i])); };
  for (int i = 0; i < 15; ++i) {
    while (at < data.size() && space(at)) ++at;
    const size_t start = at;
    while (at < data.size() && !space(at)) ++at;
    slots[i] = model_value(data.substr(start, at - start));
    if (at == data.size()) {
      if (i == 14) return true;
      slots.fill(-1);
      return false;
    }
  }
  return true;
}

std::string file_bytes(const char* name) {
  std::string bytes;
  FILE* f = std::fopen(name, "rb");
  fuzz_check(f != nullptr, "kiroku.dat is missing after the load");
  char block[4096];
  for (size_t got; (got = std::fread(block, 1, sizeof block, f)) > 0;) bytes.append(block, got);
  std::fclose(f);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const InWorkDir in_work_dir;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  RecordSlots expected;
  bool complete = model_records(bytes, expected);
  RecordSlots parsed;
  fuzz_check(parse_records(bytes.data(), bytes.size(), parsed) == complete,
             "parse_records and the model disagree on completeness");
  fuzz_check(parsed == expected, "parse_records and the model disagree on a slot");
  if (bytes.size() > static_cast<size_t>(records_bound)) {  // the load does not read such a file
    complete = false;
    expected.fill(-1);
  }

  FILE* f = std::fopen("kiroku.dat", "wb");
  fuzz_check(f != nullptr && std::fwrite(data, 1, size, f) == size && std::fclose(f) == 0,
             "cannot write kiroku.dat");
  RecordSlots slots;
  slots.fill(12345);
  std::string error;
  std::string notice;
  fuzz_check(load_records(slots, error, notice), "load_records failed on a writable file");
  for (int32_t v : slots) fuzz_check(v == -1 || (v >= 0 && v <= record_max), "slot out of range");
  fuzz_check(slots == expected, "load_records and the model disagree on a slot");

  std::string reset;
  for (int i = 0; i < 15; ++i) reset += "-1\n";
  const std::string after = file_bytes("kiroku.dat");
  fuzz_check(after == (complete ? bytes : reset),
             complete ? "a complete file was rewritten" : "a damaged file was not reset");
  struct stat st;
  fuzz_check(::lstat("kiroku.dat.tmp", &st) != 0, "kiroku.dat.tmp left behind");
  return 0;
}
