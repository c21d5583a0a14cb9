// The tests' SHA-256 through OpenSSL.
#include <openssl/evp.h>

#include "oracles/sha256_oracle.h"

// Hashes bytes in one EVP_Digest call, then writes each digest byte as two lowercase hexadecimal
// digits, high half first, so SHA-256's 32 bytes give 64 characters.
std::string sha256_of(const std::string& bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    static const char digits[] = "0123456789abcdef";
    hex += digits[digest[i] >> 4];
    hex += digits[digest[i] & 15];
  }
  return hex;
}
