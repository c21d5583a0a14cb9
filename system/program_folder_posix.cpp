// The program's folder on Linux: the link /proc/self/exe.
#include <limits.h>
#include <unistd.h>

#include "system/program_folder.h"

std::string program_folder() {
  char path[PATH_MAX];
  // readlink writes no terminator, so n gives the string's length; n equal to the buffer size may
  // mean a cut path, and that is refused.
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path);
  if (n <= 0 || static_cast<size_t>(n) >= sizeof path) return "";
  const std::string file(path, static_cast<size_t>(n));
  return file.substr(0, file.rfind('/'));
}

std::string user_interface_language() { return ""; }

bool enter_folder(const char* name) { return ::chdir(name) == 0; }

std::vector<std::string> program_arguments(int argc, char** argv) { return {argv, argv + argc}; }
