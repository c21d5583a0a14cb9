// Large buffers on Windows: _aligned_malloc. Large pages there need a privilege an ordinary
// user does not have, so huge is not asked for.
#include <malloc.h>

#include <cassert>

#include "system/big_memory.h"

void* big_memory(size_t bytes, size_t alignment, bool) {
  assert((alignment & (alignment - 1)) == 0 && alignment >= sizeof(void*));
  return _aligned_malloc(bytes, alignment);
}

void free_big_memory(void* p) { _aligned_free(p); }
