// A fresh temporary directory that a test works in: created on construction, made the
// current directory, and on destruction left again and removed with everything in it.
#pragma once

#include <string>

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::string previous_;
};

// Names are UTF-8 on every system.
// The whole content of a file as bytes; empty when it cannot be read.
std::string read_file(const std::string& name);
// Writes bytes to a file, replacing it.
void write_file(const std::string& name, const std::string& bytes);
// True when the name exists (a link is not followed).
bool file_exists(const std::string& name);
