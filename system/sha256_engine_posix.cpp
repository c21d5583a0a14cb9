// SHA-256 through Nettle.
#include <nettle/sha2.h>

#include "system/sha256_engine.h"

// finish writes exactly digest_bytes into the caller's array, so Nettle's digest size must equal
// it.
static_assert(SHA256_DIGEST_SIZE == Sha256Engine::digest_bytes);

struct Sha256Engine::State {
  sha256_ctx ctx;
};

// The context sits behind State so the header needs no Nettle types; a moved-from engine holds a
// null state_ and must not be used.
Sha256Engine::Sha256Engine() : state_(std::make_unique<State>()) { sha256_init(&state_->ctx); }
Sha256Engine::~Sha256Engine() = default;
Sha256Engine::Sha256Engine(Sha256Engine&&) noexcept = default;
Sha256Engine& Sha256Engine::operator=(Sha256Engine&&) noexcept = default;

void Sha256Engine::add(const void* data, size_t size) {
  sha256_update(&state_->ctx, size, static_cast<const uint8_t*>(data));
}

void Sha256Engine::finish(uint8_t (&digest)[digest_bytes]) {
  sha256_digest(&state_->ctx, digest_bytes, digest);
}
