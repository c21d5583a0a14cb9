#include "fuzz/work_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "fuzz/fuzz_check.h"

namespace {

struct WorkDir {
  std::string path;
  ~WorkDir() {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(path, ec);
  }
};

WorkDir work_dir;

}  // namespace

void enter_work_dir() {
  if (!work_dir.path.empty()) return;
  const char* tmp = std::getenv("TMPDIR");
  std::string base = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
  if (tmp == nullptr && ::access("/dev/shm", W_OK) == 0) base = "/dev/shm";
  std::string name = base + "/kelvoru-fuzz-XXXXXX";
  fuzz_check(::mkdtemp(name.data()) != nullptr, "cannot make the work directory");
  fuzz_check(::chdir(name.c_str()) == 0, "cannot enter the work directory");
  work_dir.path = name;
}
