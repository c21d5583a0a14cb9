/*
 * Finds the process's cgroup v2 path in /proc/self/cgroup and walks from a cgroup's folder up to
 * the root folder.
 */
#include "system/cgroup.h"

#include <sstream>

#include "system/system_file.h"

std::string own_cgroup_path() {
  std::string text;
  read_system_file("/proc/self/cgroup", text);
  std::istringstream lines(text);
  std::string path;
  for (std::string line; std::getline(lines, line);) {
    // When several "0::" lines appear, the last one wins.
    if (line.rfind("0::", 0) == 0) path = line.substr(3);
  }
  if (path.empty() || path[0] != '/' || path.find("/..") != std::string::npos) return "";
  return path;
}

void for_each_cgroup_up(const std::string& root, const std::string& path,
                        const std::function<void(const std::string& folder)>& visit) {
  std::string at = path;
  for (;;) {
    while (!at.empty() && at.back() == '/') at.pop_back();
    visit(root + at);
    if (at.empty()) return;
    // Example: "/a/b" visits root+"/a/b", then root+"/a", then root itself; "/" is stripped to ""
    // and visits only root.
    at.erase(at.rfind('/'));
  }
}
