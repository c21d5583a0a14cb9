#include <signal.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/process_calls.h"

// In clock ticks after boot (field 22 of /proc/PID/stat).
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

void kill_process(pid_t pid) { ::kill(pid, SIGKILL); }
