/*
 * Ends the engine's stream and spells each digest byte as two lower-case hexadecimal digits, high
 * half first.
 */
#include "results/sha256.h"

#include <cstdint>

std::string Sha256::hex() {
  uint8_t digest[Sha256Engine::digest_bytes];
  engine_.finish(digest);
  static const char hex_digits[] = "0123456789abcdef";
  std::string text;
  for (uint8_t byte : digest) {
    text += hex_digits[byte >> 4];
    text += hex_digits[byte & 15];
  }
  return text;
}
