#include "text/language.h"

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "system/program_folder.h"
#include "text/message_catalog.h"

namespace {

constexpr char domain[] = "kelvoru";

// The build's languages, blank-separated; the first is the system's own (Japanese).
constexpr char built_languages[] = KELVORU_LANGUAGES;
// The language of a locale that names none of the list, and of a text a catalog lacks.
constexpr char fallback[] = "en";

// Written once by language_init, before any other thread runs; read by every thread after.
std::string chosen;

// The build's languages, in the order of its list.
const std::vector<std::string>& codes() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> words;
    std::istringstream in(built_languages);
    for (std::string word; in >> word;) words.push_back(word);
    assert(!words.empty());
    return words;
  }();
  return list;
}

// The listed code equal to code, or nullptr.
const char* listed(const std::string& code) {
  for (const std::string& c : codes())
    if (c == code) return c.c_str();
  return nullptr;
}

const char* first_language() { return codes().front().c_str(); }

bool is_set(const char* value) { return value != nullptr && *value != '\0'; }

// "ja" of "ja_JP.UTF-8@x": the language part of a locale name or a LANGUAGE entry.
std::string language_part(const std::string& name) {
  return name.substr(0, name.find_first_of("_.@"));
}

bool is_c_locale(const char* name) {
  return std::strcmp(name, "C") == 0 || std::strcmp(name, "POSIX") == 0 ||
         std::strncmp(name, "C.", 2) == 0;
}

// The locale of the messages: the first non-empty one of LC_ALL, LC_MESSAGES and LANG.
const char* messages_locale(const char* lc_all, const char* lc_messages, const char* lang) {
  if (is_set(lc_all)) return lc_all;
  if (is_set(lc_messages)) return lc_messages;
  if (is_set(lang)) return lang;
  return nullptr;
}

bool has_catalog(const std::string& dir, const char* code) {
  std::error_code error;
  const std::string file = dir + "/" + code + "/LC_MESSAGES/" + domain + ".mo";
  return std::filesystem::is_regular_file(std::filesystem::u8path(file), error);
}

}  // namespace

const char* language_for(const char* lc_all, const char* lc_messages, const char* lang,
                         const char* language) {
  const char* locale = messages_locale(lc_all, lc_messages, lang);
  if (locale == nullptr || is_c_locale(locale)) return first_language();
  const std::string entries = is_set(language) ? std::string(language) + ":" + locale : locale;
  for (size_t at = 0; at <= entries.size();) {
    size_t end = entries.find(':', at);
    if (end == std::string::npos) end = entries.size();
    if (const char* code = listed(language_part(entries.substr(at, end - at)))) return code;
    at = end + 1;
  }
  return fallback;
}

void language_init() {
  const char* lc_all = std::getenv("LC_ALL");
  const char* lc_messages = std::getenv("LC_MESSAGES");
  const char* lang = std::getenv("LANG");
  const char* language = std::getenv("LANGUAGE");
  // Without a locale in the environment, the system's interface language where it has one.
  const std::string interface_language =
      messages_locale(lc_all, lc_messages, lang) == nullptr ? user_interface_language() : "";
  const char* code = interface_language.empty()
                         ? language_for(lc_all, lc_messages, lang, language)
                         : language_for(nullptr, nullptr, interface_language.c_str(), language);

  const std::string program_dir = program_folder();
  std::string catalog_dir;
  for (const std::string& dir :
       {program_dir + "/locale", program_dir + "/" + KELVORU_LOCALEDIR_FROM_BINDIR}) {
    if (!program_dir.empty() && has_catalog(dir, code)) {
      catalog_dir = dir;
      break;
    }
  }
  // The chosen language, then English for what its catalog lacks (the first language's
  // catalog is complete).
  const bool falls_back = std::strcmp(code, first_language()) != 0 && std::strcmp(code, fallback) != 0;
  const std::string languages = falls_back ? std::string(code) + ":" + fallback : code;
  if (catalog_dir.empty() || !catalog_bind(domain, catalog_dir, code, languages)) return;  // no catalog: every text stays as written
  chosen = code;
}

const char* language_current() { return chosen.c_str(); }

const char* local_text(const char* text) {
  // The empty id would give the catalog's header.
  if (chosen.empty() || *text == '\0') return text;
  return catalog_text(domain, text);
}
