// word_wait through WaitOnAddress: the wait compares the word with seen and sleeps only while
// they are equal, atomically with respect to WakeByAddress, so no wake is ever missed.
#include "system/word_wait.h"

#include <windows.h>

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t),
              "WaitOnAddress watches the word's own four bytes");

void word_wait(const std::atomic<uint32_t>& word, uint32_t seen) {
  if (word.load(std::memory_order_acquire) != seen) return;
  volatile VOID* address = const_cast<std::atomic<uint32_t>*>(&word);
  WaitOnAddress(address, &seen, sizeof seen, INFINITE);
}

void word_wake_one(std::atomic<uint32_t>& word) { WakeByAddressSingle(&word); }

void word_wake_all(std::atomic<uint32_t>& word) { WakeByAddressAll(&word); }
