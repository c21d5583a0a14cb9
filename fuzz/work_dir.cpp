/*
 * Makes one private directory per process on first use; the static WorkDir removes it with its
 * contents at normal exit. InWorkDir opens the current directory before entering, so its
 * destructor can fchdir back.
 */
#include "fuzz/work_dir.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_check.h"

namespace {

struct WorkDir {
  std::string path;
  ~WorkDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

WorkDir work_dir;

const std::string& work_dir_path() {
  if (work_dir.path.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp != nullptr && *tmp != '\0' ? tmp : "/tmp";
    // An empty TMPDIR falls to /tmp; /dev/shm is tried only when TMPDIR is unset.
    if (tmp == nullptr && ::access("/dev/shm", W_OK) == 0) base = "/dev/shm";
    std::string name = base + "/kelvoru-fuzz-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, so name then holds the real path.
    fuzz_check(::mkdtemp(name.data()) != nullptr, "cannot make the work directory");
    work_dir.path = name;
  }
  return work_dir.path;
}

}  // namespace

InWorkDir::InWorkDir() : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  fuzz_check(previous_ >= 0, "cannot open the current directory");
  fuzz_check(::chdir(work_dir_path().c_str()) == 0, "cannot enter the work directory");
}

InWorkDir::~InWorkDir() {
  fuzz_check(::fchdir(previous_) == 0, "cannot return to the directory before");
  ::close(previous_);
}
