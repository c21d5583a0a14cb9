/*
 * Splits the log's bytes into UTF-8 lines and either prints them or hands them to log_json for
 * --json. A failed read_log leaves no lines, and errno picks the stderr message: EFBIG reports the
 * size against log_bound, ENOENT says no run was made here, and anything else gives strerror. The
 * return value is whether the file was read.
 */
#include "cli/log_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/json_report.h"
#include "cli/terminal_texts.h"
#include "results/file_names.h"
#include "results/result_files.h"
#include "system/cp932.h"
#include "text/format_text.h"
#include "text/language.h"

std::vector<std::string> log_lines(const std::string& cp932) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < cp932.size()) {
    size_t end = cp932.find('\n', start);
    if (end == std::string::npos) end = cp932.size();
    std::string line = cp932.substr(start, end - start);
    // Drops the CR of a CR LF ending, so "a\r\nb" gives "a" and "b".
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(from_cp932(line));
    // Steps past the newline, so a final newline adds no empty line: "a\n" has size 2, start
    // becomes 2 and the loop ends with one line.
    start = end + 1;
  }
  return lines;
}

bool cli_log(const CliOptions& options, TerminalToolkit&, std::string& document) {
  std::string bytes, error;
  int err = 0;
  int64_t size = 0;
  const bool read = read_log(bytes, err, size);
  const std::vector<std::string> lines = read ? log_lines(bytes) : std::vector<std::string>{};
  if (!read) {
    error = err == EFBIG  ? format_text(local_text(text::log_too_large), file_name::log,
                                        with_commas(size).c_str(), with_commas(log_bound).c_str())
            : err == ENOENT ? format_text(local_text(text::no_run_here), file_name::log)
                            : format_text(local_text(text::log_unreadable), file_name::log,
                                          std::strerror(err));
    std::fprintf(stderr, "kelvoru-cli: %s\n", error.c_str());
  }
  if (options.json) {
    // A null lines pointer, not an empty list, tells log_json that the file could not be read.
    document = log_json(file_name::log, read ? &lines : nullptr, error);
  } else {
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  }
  return read;
}
