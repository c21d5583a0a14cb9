/*
 * Gives a test a private working folder and file helpers: the constructor creates a randomly named
 * folder under the system's temporary folder, restricts it to its owner and changes into it,
 * remembering the previous directory; the destructor goes back and deletes the folder. The helpers
 * take UTF-8 names.
 */
#include "support/temp_dir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

// A folder of a new random name in the system's temporary folder (created, so never one that
// was there: create_directory says whether it made it), open to its owner only.
TempDir::TempDir() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  // Loops until create_directory reports it made the folder itself; after 100 failed attempts it
  // throws.
  for (int attempt = 0; path_.empty(); ++attempt) {
    if (attempt == 100) throw std::runtime_error("no fresh temporary folder");
    char name[32];
    std::snprintf(name, sizeof name, "kelvoru-test-%012llx",
                  static_cast<unsigned long long>(random() & 0xffffffffffffULL));
    std::error_code ec;
    if (std::filesystem::create_directory(base / name, ec)) path_ = (base / name).string();
  }
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // Leaves the folder before removing it; errors go to ec, so the destructor never throws.
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string read_file(const std::string& name) {
  std::ifstream in(std::filesystem::u8path(name), std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void write_file(const std::string& name, const std::string& bytes) {
  std::ofstream out(std::filesystem::u8path(name), std::ios::binary | std::ios::trunc);
  out << bytes;
}

bool file_exists(const std::string& name) {
  std::error_code ec;
  const auto status = std::filesystem::symlink_status(std::filesystem::u8path(name), ec);
  return status.type() != std::filesystem::file_type::not_found;
}
