#include "results/sha256.h"

#include <cstdint>

void Sha256::update(const void* data, size_t size) {
  sha256_update(&ctx_, size, static_cast<const uint8_t*>(data));
}

std::string Sha256::hex() {
  uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&ctx_, SHA256_DIGEST_SIZE, digest);
  static const char hex_digits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t byte : digest) {
    text += hex_digits[byte >> 4];
    text += hex_digits[byte & 15];
  }
  return text;
}
