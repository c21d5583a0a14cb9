// Sha256: the SHA-256 digest of a stream of bytes, fed piece by piece (Nettle's sha256), so
// that a file is hashed as it is written or read, without a second pass. Nettle needs no
// set-up of its own: the check adds a few hundred bytes to a run, where a general crypto
// library's start-up took megabytes.
#pragma once

#include <nettle/sha2.h>

#include <cstddef>
#include <string>

class Sha256 {
 public:
  Sha256() { sha256_init(&ctx_); }

  // Adds size bytes at data to the stream.
  void update(const void* data, size_t size);

  // The digest of every byte added so far, as 64 lower-case hexadecimal digits (the form that
  // sha256sum prints). Ends the stream: call it once, after the last update.
  std::string hex();

 private:
  sha256_ctx ctx_;
};
