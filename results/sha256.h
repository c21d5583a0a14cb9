// Sha256: the SHA-256 digest of a stream of bytes, fed piece by piece, so that a file is
// hashed as it is written or read, without a second pass (system/sha256_engine.h computes it).
#pragma once

#include <cstddef>
#include <string>

#include "system/sha256_engine.h"

class Sha256 {
 public:
  // Adds size bytes at data to the stream.
  void update(const void* data, size_t size) { engine_.add(data, size); }

  // The digest of every byte added so far, as 64 lower-case hexadecimal digits (the form that
  // sha256sum prints). Ends the stream: call it once, after the last update.
  std::string hex();

 private:
  Sha256Engine engine_;
};
