#include "run/run_buffers.h"

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<int> fail_at{0};

// malloc, or nullptr when the seam says this allocation fails.
void* allocate_bytes(size_t bytes) {
  if (fail_at.load() > 0 && fail_at.fetch_sub(1) == 1) return nullptr;
  return std::malloc(bytes);
}

}  // namespace

void run_buffers_fail_at(int which) { fail_at.store(which > 0 ? which : 0); }

bool RunBuffers::allocate(int32_t count) {
  num_a = static_cast<BigReal*>(allocate_bytes(big_bytes(count)));
  if (num_a != nullptr) num_b = static_cast<BigReal*>(allocate_bytes(big_bytes(count)));
  if (num_b != nullptr) num_c = static_cast<BigReal*>(allocate_bytes(big_bytes(count)));
  if (num_c != nullptr) work = static_cast<double*>(allocate_bytes(8 * static_cast<size_t>(count)));
  if (work != nullptr) return true;
  release();
  return false;
}

void RunBuffers::release() {
  std::free(work);
  std::free(num_c);
  std::free(num_b);
  std::free(num_a);
  work = nullptr;
  num_c = num_b = num_a = nullptr;
}
