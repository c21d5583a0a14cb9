#include "cli/log_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/json_report.h"
#include "cli/terminal_texts.h"
#include "text/cp932.h"
#include "text/format_text.h"
#include "text/language.h"

namespace {

constexpr char log_name[] = "pi.log";

// The whole file, opened for reading only; false with errno's reason in error.
bool read_log(std::string& bytes, std::string& error) {
  std::FILE* f = std::fopen(log_name, "rbe");
  if (f == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  char buffer[65536];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  const bool ok = std::ferror(f) == 0;
  if (!ok) error = std::strerror(errno);
  std::fclose(f);
  return ok;
}

}  // namespace

std::vector<std::string> log_lines(const std::string& cp932) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < cp932.size()) {
    size_t end = cp932.find('\n', start);
    if (end == std::string::npos) end = cp932.size();
    std::string line = cp932.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(from_cp932(line));
    start = end + 1;
  }
  return lines;
}

bool cli_log(const CliOptions& options, TerminalToolkit&, std::string& document) {
  std::string bytes, error;
  const bool read = read_log(bytes, error);
  const std::vector<std::string> lines = read ? log_lines(bytes) : std::vector<std::string>{};
  if (!read) {
    error = format_text(local_text(text::log_unreadable), log_name, error.c_str());
    std::fprintf(stderr, "kelvoru-cli: %s\n", error.c_str());
  }
  if (options.json) {
    document = log_json(log_name, read ? &lines : nullptr, error);
  } else {
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  }
  return read;
}
