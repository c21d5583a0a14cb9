// Large buffers on POSIX systems: posix_memalign, and madvise(MADV_HUGEPAGE) for huge pages.
#include <sys/mman.h>

#include <cassert>
#include <cstdlib>

#include "system/big_memory.h"

void* big_memory(size_t bytes, size_t alignment, bool huge) {
  assert((alignment & (alignment - 1)) == 0 && alignment >= sizeof(void*));
  void* p = nullptr;
  if (::posix_memalign(&p, alignment, bytes) != 0) return nullptr;
  if (huge) ::madvise(p, bytes, MADV_HUGEPAGE);
  return p;
}

void free_big_memory(void* p) { std::free(p); }
