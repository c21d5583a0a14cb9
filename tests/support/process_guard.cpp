#include "support/process_guard.h"

#include <signal.h>

#include <algorithm>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

namespace {

// The live guards, for the watchdog's thread.
std::mutex guards_mutex;
std::vector<ProcessGuard*> guards;

// When the process pid started, in clock ticks after boot (field 22 of /proc/PID/stat); 0 when
// there is no such process.
unsigned long long start_time(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(file, stat)) return 0;
  const size_t name_end = stat.rfind(')');  // the command's name may hold blanks and brackets
  if (name_end == std::string::npos) return 0;
  std::istringstream fields(stat.substr(name_end + 2));
  std::string field;
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  unsigned long long ticks = 0;
  return fields >> ticks ? ticks : 0;
}

// Kills the held processes that still run, the last held first: a process that another held one
// started goes before its parent.
void kill_held(const std::vector<std::pair<pid_t, unsigned long long>>& held) {
  for (auto p = held.rbegin(); p != held.rend(); ++p)
    if (start_time(p->first) == p->second) ::kill(p->first, SIGKILL);
}

}  // namespace

ProcessGuard::ProcessGuard() {
  std::lock_guard<std::mutex> lock(guards_mutex);
  guards.push_back(this);
}

ProcessGuard::~ProcessGuard() {
  end();
  std::lock_guard<std::mutex> lock(guards_mutex);
  guards.erase(std::find(guards.begin(), guards.end(), this));
}

void ProcessGuard::hold(pid_t pid) {
  const unsigned long long started = pid > 0 ? start_time(pid) : 0;
  if (started == 0) return;
  std::lock_guard<std::mutex> lock(guards_mutex);
  held_.emplace_back(pid, started);
}

void ProcessGuard::end() {
  std::vector<std::pair<pid_t, unsigned long long>> held;
  {
    std::lock_guard<std::mutex> lock(guards_mutex);
    held.swap(held_);
  }
  kill_held(held);
}

void end_guarded_processes() {
  std::lock_guard<std::mutex> lock(guards_mutex);
  for (const ProcessGuard* guard : guards) kill_held(guard->held_);
}
