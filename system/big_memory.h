// Memory for the large buffers of a run, aligned as asked and, where the system has them,
// on transparent huge pages. big_memory_posix.cpp and big_memory_windows.cpp implement it.
#pragma once

#include <cstddef>

// bytes of memory starting on a multiple of alignment (a power of two, at least the size of a
// pointer); with huge, asks the system to back it with huge pages (a hint: without them the
// pages are small and nothing fails). nullptr when it cannot be had. Freed by free_big_memory.
void* big_memory(size_t bytes, size_t alignment, bool huge);
// Frees memory of big_memory (nullptr: nothing).
void free_big_memory(void* p);
