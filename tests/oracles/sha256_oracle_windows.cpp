// The tests' SHA-256 through libgcrypt (Debian's libgcrypt-mingw-w64-dev).
#include <gcrypt.h>

#include "oracles/sha256_oracle.h"

// Hashes bytes with libgcrypt's one-call gcry_md_hash_buffer into a 32-byte digest, then writes
// each byte as two lowercase hexadecimal digits, high half first.
std::string sha256_of(const std::string& bytes) {
  unsigned char digest[32];
  gcry_md_hash_buffer(GCRY_MD_SHA256, digest, bytes.data(), bytes.size());
  std::string hex;
  for (unsigned char byte : digest) {
    static const char digits[] = "0123456789abcdef";
    hex += digits[byte >> 4];
    hex += digits[byte & 15];
  }
  return hex;
}
