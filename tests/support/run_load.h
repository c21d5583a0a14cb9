// The line a run adds after its check when other work shared the processors (its time is not
// comparable): whether it appears depends on the machine the tests run on, so tests that count
// a run's lines leave it out.
#pragma once

#include <string>

// Whether line is that line, in Japanese or English.
inline bool is_load_line(const std::string& line) {
  return line.find("この時間は比較に使えません。") != std::string::npos ||
         line.find("this time is not comparable") != std::string::npos;
}

// text without those lines.
inline std::string without_load_lines(const std::string& text) {
  std::string kept;
  size_t at = 0;
  for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
    if (!is_load_line(text.substr(at, nl - at))) kept += text.substr(at, nl + 1 - at);
  return kept + text.substr(at);
}
