// second_buffer: the installed second transform buffer and when it is used.
#include "fastmul/second_buffer.h"

#include <atomic>

#include "system/work_pool.h"

namespace {

// Below this length two transforms side by side take less than waking a worker costs.
constexpr int32_t kSecondBufferFrom = 1 << 12;

std::atomic<double*> installed{nullptr};
std::atomic<int32_t> installed_capacity{0};

}  // namespace

void second_buffer_install(double* buf, int32_t capacity) {
  installed.store(buf);
  installed_capacity.store(buf != nullptr ? capacity : 0);
}

double* second_buffer_installed() { return installed.load(); }

double* second_buffer_for(int32_t len) {
  if (len < kSecondBufferFrom || len >= kSecondBufferBelow) return nullptr;
  if (int64_t{len} + 2 > installed_capacity.load()) return nullptr;
  if (work_pool_threads() != 2) return nullptr;
  return installed.load();
}
