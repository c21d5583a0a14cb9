// Sha256Engine: the SHA-256 digest of a stream of bytes, fed piece by piece, from the
// platform's own implementation: Nettle's sha256 on Linux (no set-up of its own: it adds a few
// hundred bytes to a run, where a general crypto library's start-up took megabytes), the
// system's BCrypt on Windows. sha256_engine_posix.cpp and sha256_engine_windows.cpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class Sha256Engine {
 public:
  static constexpr size_t digest_bytes = 32;

  Sha256Engine();
  ~Sha256Engine();
  Sha256Engine(Sha256Engine&&) noexcept;
  Sha256Engine& operator=(Sha256Engine&&) noexcept;

  // Adds size bytes at data to the stream.
  void add(const void* data, size_t size);
  // The digest of every byte added so far. Ends the stream: call it once, after the last add.
  void finish(uint8_t (&digest)[digest_bytes]);

 private:
  struct State;
  std::unique_ptr<State> state_;
};
