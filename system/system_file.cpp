/*
 * Returns a file's first line, read to at most 4096 bytes; empty when it cannot be read.
 */
#include "system/system_file.h"

std::string system_file_line(const std::string& path) {
  std::string text;
  read_system_file(path, text, 4096);
  return text.substr(0, text.find('\n'));
}
