// Sha256: the SHA-256 digest of a stream of bytes, fed piece by piece (OpenSSL's EVP
// interface), so that a file is hashed as it is written or read, without a second pass.
#pragma once

#include <cstddef>
#include <string>

struct evp_md_ctx_st;

class Sha256 {
 public:
  Sha256();
  ~Sha256();
  Sha256(const Sha256&) = delete;
  Sha256& operator=(const Sha256&) = delete;

  // Adds size bytes at data to the stream.
  void update(const void* data, size_t size);

  // The digest of every byte added so far, as 64 lower-case hexadecimal digits (the form that
  // sha256sum prints); empty when the library failed (it fails only for want of memory), which
  // no table row equals. Ends the stream: call it once, after the last update.
  std::string hex();

 private:
  evp_md_ctx_st* ctx_;
  bool ok_;
};
