// second_buffer: a second transform buffer that lets a product below 2^20 doubles send both of
// its factors through their forward transforms at once, one per thread (transform_mul.h).
//
// A transform of such a length is too short to share well between two threads: its passes and
// tiles meet every few hundred microseconds, and its loads and real-data steps move between
// the two cores' caches. Two transforms side by side, each on one thread, share nothing.
// From 2^20 doubles on the one-buffer design holds (the second buffer would be the run's
// largest), and with more than two threads every transform keeps all of them.
#pragma once

#include <cstdint>

// The length from which a product keeps to its one buffer.
inline constexpr int32_t kSecondBufferBelow = 1 << 20;

// From now on second_buffer_for may hand out buf, capacity doubles (the buffer of a transform
// of length len when len + 2 ≤ capacity). nullptr withdraws it. Set between computations by
// whoever owns the buffer (run/run_buffers.h), one at a time.
void second_buffer_install(double* buf, int32_t capacity);

// The installed buffer when it holds a transform of length len and len is a length at which
// two transforms side by side pay: below kSecondBufferBelow, long enough to be worth waking a
// worker, and a pool of exactly two threads. Otherwise nullptr: the product uses its one
// buffer. Either way the product comes out the same integers.
double* second_buffer_for(int32_t len);

// The buffer installed now (nullptr for none), so that its owner withdraws only its own.
double* second_buffer_installed();
