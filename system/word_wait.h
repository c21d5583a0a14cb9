// Sleeping until a 32-bit word changes: the pool's workers wait for a new job on one word, the
// caller of a job for the count of items done on another.
//
// On Linux this is std::atomic's own wait (a futex). On Windows, where the wait of the C++
// runtime that mingw-w64 ships can sleep through the notify and never wake, it is WaitOnAddress
// and WakeByAddress, the system's own wait on an address.
#pragma once

#include <atomic>
#include <cstdint>

// Returns once word may hold something other than seen (at once when it already does; it may
// also return without a change, so callers check the word again in a loop).
void word_wait(const std::atomic<uint32_t>& word, uint32_t seen);

// Wakes one thread, or every thread, that waits on word. Call after changing word.
void word_wake_one(std::atomic<uint32_t>& word);
void word_wake_all(std::atomic<uint32_t>& word);
