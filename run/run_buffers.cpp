#include "run/run_buffers.h"

#include <atomic>
#include <cstddef>

#include "fastmul/second_buffer.h"
#include "run/run_buffers_seam.h"
#include "system/big_memory.h"

namespace {

std::atomic<int> fail_at{0};

// Buffers from this size on start on a 2 MiB boundary and ask for transparent huge pages: the
// transform's permutation and wide passes reach across the whole buffer, and with 4 KiB pages
// nearly every one of their accesses missed the address-translation cache. Measured, two
// threads: 4,194,304 digits 14 % faster, 8,388,608 digits 5 %; the peak memory is the same.
// Below 4 MiB no gain was seen.
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kHugeFrom = 2 * kHugePage;

// The memory of one buffer, or nullptr when it cannot be had or the seam says this allocation
// fails. Freed with free_big_memory.
void* allocate_bytes(size_t bytes) {
  if (fail_at.load() > 0 && fail_at.fetch_sub(1) == 1) return nullptr;
  if (bytes < kHugeFrom) return big_memory(bytes, alignof(std::max_align_t), false);
  return big_memory(bytes, kHugePage, true);
}

}  // namespace

void seam_run_buffers_fail_at(int which) { fail_at.store(which > 0 ? which : 0); }

bool RunBuffers::allocate(int32_t count) {
  num_a = static_cast<BigReal*>(allocate_bytes(big_bytes(count)));
  if (num_a != nullptr) num_b = static_cast<BigReal*>(allocate_bytes(big_bytes(count)));
  if (num_b != nullptr) num_c = static_cast<BigReal*>(allocate_bytes(big_bytes(count)));
  if (num_c != nullptr) work = static_cast<double*>(allocate_bytes(8 * static_cast<size_t>(count)));
  if (work != nullptr) {
    if (count - 2 < kSecondBufferBelow) {
      second = static_cast<double*>(allocate_bytes(8 * static_cast<size_t>(count)));
      if (second != nullptr) second_buffer_install(second, count);
    }
    return true;
  }
  release();
  return false;
}

void RunBuffers::release() {
  if (second != nullptr && second_buffer_installed() == second) second_buffer_install(nullptr, 0);
  free_big_memory(second);
  free_big_memory(work);
  free_big_memory(num_c);
  free_big_memory(num_b);
  free_big_memory(num_a);
  second = work = nullptr;
  num_c = num_b = num_a = nullptr;
}
