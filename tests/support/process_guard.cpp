#include "support/process_guard.h"

#include <algorithm>
#include <mutex>

#include "support/process_calls.h"

namespace {

// The live guards, for the watchdog's thread.
std::mutex guards_mutex;
std::vector<ProcessGuard*> guards;

// Kills the held processes that still run, the last held first: a process that another held one
// started goes before its parent.
void kill_held(const std::vector<std::pair<pid_t, unsigned long long>>& held) {
  for (auto p = held.rbegin(); p != held.rend(); ++p)
    if (start_time(p->first) == p->second) kill_process(p->first);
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
