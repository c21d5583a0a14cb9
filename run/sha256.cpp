/*
 * Computes SHA-256 through OpenSSL's EVP digest calls. ok_ keeps the first failure of any call and
 * stays false from then on, so hex() then returns an empty string.
 */
#include "run/sha256.h"

#include <openssl/evp.h>

Sha256::Sha256() : ctx_(EVP_MD_CTX_new()) {
  ok_ = ctx_ != nullptr && EVP_DigestInit_ex(ctx_, EVP_sha256(), nullptr) == 1;
}

Sha256::~Sha256() { EVP_MD_CTX_free(ctx_); }

void Sha256::update(const void* data, size_t size) {
  ok_ = ok_ && EVP_DigestUpdate(ctx_, data, size) == 1;
}

std::string Sha256::hex() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  ok_ = ok_ && EVP_DigestFinal_ex(ctx_, digest, &length) == 1;
  if (!ok_) return "";
  static const char hex_digits[] = "0123456789abcdef";
  std::string text;
  // Each byte gives two digits, high half first: 0x3a gives "3a", and SHA-256's 32 bytes give 64
  // digits.
  for (unsigned int i = 0; i < length; ++i) {
    text += hex_digits[digest[i] >> 4];
    text += hex_digits[digest[i] & 15];
  }
  return text;
}
