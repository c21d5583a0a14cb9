// The message catalogs on Windows, which has no gettext: the .mo files that msgfmt compiled,
// read whole by MoCatalog at the bind, one for each language of the list, and looked up in the
// list's order as gettext looks them up through LANGUAGE. The C runtime's own messages (the
// error reasons) stay in its language.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "text/message_catalog.h"
#include "text/mo_catalog.h"

namespace {

// Written once by catalog_bind, before any other thread runs; read by every thread after.
std::string bound_domain;
std::vector<std::unique_ptr<MoCatalog>> bound;

// The whole file path (UTF-8) into image; false when it cannot be read or holds more than
// limit bytes.
bool read_whole(const std::string& path, size_t limit, std::string& image) {
  std::ifstream in(std::filesystem::u8path(path), std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0 || static_cast<uint64_t>(size) > limit) return false;
  image.resize(static_cast<size_t>(size));
  in.seekg(0);
  in.read(image.data(), size);
  return in.gcount() == size;
}

}  // namespace

bool catalog_bind(const char* domain, const std::string& dir, const char*,
                  const std::string& languages) {
  bound.clear();
  std::istringstream list(languages);
  for (std::string code; std::getline(list, code, ':');) {
    const std::string file = dir + "/" + code + "/LC_MESSAGES/" + domain + ".mo";
    std::string image;
    auto catalog = std::make_unique<MoCatalog>();
    // A catalog that cannot be read, or is malformed, is passed over as gettext passes it over.
    if (read_whole(file, MoCatalog::max_image_bytes, image) && catalog->load(std::move(image)))
      bound.push_back(std::move(catalog));
  }
  bound_domain = domain;
  return !bound.empty();
}

const char* catalog_text(const char* domain, const char* text) {
  if (bound_domain != domain) return text;
  for (const auto& catalog : bound)
    if (const char* found = catalog->find(text)) return found;
  return text;
}
