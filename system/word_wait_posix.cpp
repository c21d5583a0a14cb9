// word_wait through std::atomic (a futex on Linux).
#include "system/word_wait.h"

void word_wait(const std::atomic<uint32_t>& word, uint32_t seen) {
  word.wait(seen, std::memory_order_acquire);
}

void word_wake_one(std::atomic<uint32_t>& word) { word.notify_one(); }

void word_wake_all(std::atomic<uint32_t>& word) { word.notify_all(); }
