// Sha256: the SHA-256 digest of a stream of bytes, fed piece by piece (Nettle's sha256), so
// that a file is hashed as it is written or read, without a second pass. Nettle needs no
// set-up of its own: the check adds a few hundred bytes to a run, where a general crypto
// library's start-up took megabytes.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct sha256_ctx;

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  // Adds size bytes at data to the stream.
  void update(const void* data, size_t size);

  // The digest of every byte added so far, as 64 lower-case hexadecimal digits (the form that
  // sha256sum prints). Ends the stream: call it once, after the last update.
  std::string hex();

 private:
  std::unique_ptr<sha256_ctx> ctx_;
};
