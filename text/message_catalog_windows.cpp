// Windows has no gettext: no catalog is read yet, and every text stays as written, in the
// system's own language (Japanese).
#include "text/message_catalog.h"

bool catalog_bind(const char*, const std::string&, const char*, const std::string&) {
  return false;
}

const char* catalog_text(const char*, const char* text) { return text; }
