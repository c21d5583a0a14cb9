// The message catalogs of the program's texts: bound once for the chosen language, then asked
// for each text. message_catalog_posix.cpp reads them with gettext; on Windows, which has no
// gettext, message_catalog_windows.cpp reads the same .mo files itself (text/mo_catalog.h).
#pragma once

#include <string>

// Binds the catalog of language code in dir (dir/<code>/LC_MESSAGES/<domain>.mo) and makes
// the C library's own messages speak that language too where they can; languages is the
// colon-separated list of the languages to look a text up in, in order (code first). False
// when there is no catalog to use: the texts then stay as written.
bool catalog_bind(const char* domain, const std::string& dir, const char* code,
                  const std::string& languages);
// The translation of text in the bound catalog, text itself where there is none.
const char* catalog_text(const char* domain, const char* text);
