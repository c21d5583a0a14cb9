// The detached folder on POSIX systems: mkdtemp under $TMPDIR (or /tmp), entered and removed at
// once, and the way back through a descriptor of the folder the program came from.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "store/detached_folder.h"

struct DetachedFolder::State {
  int home = -1;
  bool entered = false;
};

DetachedFolder::DetachedFolder() : state_(std::make_unique<State>()) {
  state_->home = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const char* tmp = std::getenv("TMPDIR");
  std::string dir = std::string(tmp != nullptr && *tmp == '/' ? tmp : "/tmp") +
                    "/kelvoru-reference-XXXXXX";
  const bool made = state_->home >= 0 && ::mkdtemp(dir.data()) != nullptr;
  state_->entered = made && ::chdir(dir.c_str()) == 0;
  if (made) ::rmdir(dir.c_str());
}

DetachedFolder::~DetachedFolder() {
  if (state_->entered) (void)!::fchdir(state_->home);
  if (state_->home >= 0) ::close(state_->home);
}

bool DetachedFolder::entered() const { return state_->entered; }

int unnamed_scratch_file(const char* name) { return ::memfd_create(name, MFD_CLOEXEC); }
