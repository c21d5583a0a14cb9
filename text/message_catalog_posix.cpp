// The message catalogs through gettext (the C library's, or libintl's).
#include <langinfo.h>
#include <libintl.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>

#include "text/message_catalog.h"

namespace {

std::string language_part(const char* name) {
  const std::string text(name);
  return text.substr(0, text.find_first_of("_.@"));
}

}  // namespace

bool catalog_bind(const char* domain, const std::string& dir, const char* code,
                  const std::string& languages) {
  bindtextdomain(domain, dir.c_str());
  bind_textdomain_codeset(domain, "UTF-8");

  // gettext finds a catalog through the LC_MESSAGES locale, which must not be C, and the
  // entries of LANGUAGE before it. The messages locale is the user's when it names the chosen
  // language, else C.UTF-8 (so that the C library's own messages, the error reasons, are in
  // the chosen language too, and a locale that is not installed still gives its texts);
  // LANGUAGE is languages, for this program's catalog and the C library's alike.
  // Both are UTF-8 whatever the locale's character set.
  const char* messages = setlocale(LC_MESSAGES, "");
  if (messages == nullptr || language_part(messages) != code) setlocale(LC_MESSAGES, "C.UTF-8");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) setlocale(LC_CTYPE, "C.UTF-8");
  setenv("LANGUAGE", languages.c_str(), 1);
  return true;
}

const char* catalog_text(const char* domain, const char* text) { return dgettext(domain, text); }
