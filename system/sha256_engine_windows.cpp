// SHA-256 through the system's BCrypt (Cryptography API: Next Generation). The algorithm's
// provider is opened once for the program; each stream is a hash object of its own.
#include <windows.h>
#include <bcrypt.h>

#include <cassert>
#include <cstdlib>

#include "system/sha256_engine.h"

namespace {

// The provider of SHA-256, opened on first use and kept for the program's life. A system
// without it cannot check any result: the program ends at once rather than report a wrong one.
BCRYPT_ALG_HANDLE sha256_provider() {
  static const BCRYPT_ALG_HANDLE provider = [] {
    BCRYPT_ALG_HANDLE h = nullptr;
    if (!BCRYPT_SUCCESS(BCryptOpenAlgorithmProvider(&h, BCRYPT_SHA256_ALGORITHM, nullptr, 0)))
      std::abort();
    return h;
  }();
  return provider;
}

}  // namespace

struct Sha256Engine::State {
  BCRYPT_HASH_HANDLE hash = nullptr;
  ~State() {
    if (hash != nullptr) BCryptDestroyHash(hash);
  }
};

Sha256Engine::Sha256Engine() : state_(std::make_unique<State>()) {
  if (!BCRYPT_SUCCESS(BCryptCreateHash(sha256_provider(), &state_->hash, nullptr, 0, nullptr, 0, 0)))
    std::abort();
}
Sha256Engine::~Sha256Engine() = default;
Sha256Engine::Sha256Engine(Sha256Engine&&) noexcept = default;
Sha256Engine& Sha256Engine::operator=(Sha256Engine&&) noexcept = default;

void Sha256Engine::add(const void* data, size_t size) {
  auto* at = static_cast<PUCHAR>(const_cast<void*>(data));
  while (size > 0) {  // BCryptHashData takes at most 4 GiB less one byte per call
    const ULONG piece = size > 0x40000000 ? 0x40000000 : static_cast<ULONG>(size);
    const NTSTATUS status = BCryptHashData(state_->hash, at, piece, 0);
    assert(BCRYPT_SUCCESS(status));
    (void)status;
    at += piece;
    size -= piece;
  }
}

void Sha256Engine::finish(uint8_t (&digest)[digest_bytes]) {
  const NTSTATUS status = BCryptFinishHash(state_->hash, digest, digest_bytes, 0);
  assert(BCRYPT_SUCCESS(status));
  (void)status;
}
