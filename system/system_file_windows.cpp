// Windows keeps no such files: the machine's facts come from its own calls there, and every
// name reads as no file.
#include "system/system_file.h"

bool read_system_file(const std::string&, std::string& text, size_t) {
  text.clear();
  return false;
}
