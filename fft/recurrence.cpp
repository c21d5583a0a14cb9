// The recurrence marks: one table of a few kilobytes per transform length, made on first use.
#include "fft/recurrence.h"

#include <atomic>
#include <cassert>
#include <mutex>

namespace fft_detail {

namespace {

// Lengths 2^0 … 2^30 by their exponent (those below 8 are never asked for).
constexpr int kLengths = 31;
// The least stride: a range of this many steps takes long enough to be worth a work item.
constexpr int kMinStride = 4096;

struct Marks {
  std::atomic<bool> ready{false};
  Recurrence state[kMaxRecurrenceMarks];
};

Marks marks[kLengths];
std::mutex building;

int exponent_of(int n) { return __builtin_ctz(static_cast<unsigned>(n)); }

}  // namespace

int recurrence_stride(int n) {
  const int steps = n / 4 - 1;
  int stride = kMinStride;
  while (stride * kMaxRecurrenceMarks < steps) stride *= 2;
  return stride;
}

int recurrence_marks_count(int n) {
  const int steps = n / 4 - 1;
  const int stride = recurrence_stride(n);
  return (steps + stride - 1) / stride;
}

const Recurrence* recurrence_marks(int n, const Recurrence& start) {
  assert(n >= 8 && (n & (n - 1)) == 0);
  Marks& m = marks[exponent_of(n)];
  if (!m.ready.load(std::memory_order_acquire)) {
    std::lock_guard<std::mutex> hold(building);
    if (!m.ready.load(std::memory_order_relaxed)) {
      // The bare recurrence over all steps, its state kept at every stride-th: each mark is
      // the state the real-data step itself reaches there.
      const int stride = recurrence_stride(n);
      const int count = recurrence_marks_count(n);
      Recurrence w = start;
      for (int s = 0; s < count; ++s) {
        m.state[s] = w;
        if (s + 1 < count) {
          for (int step = 0; step < stride; ++step) w.next();
        }
      }
      m.ready.store(true, std::memory_order_release);
    }
  }
  return m.state;
}

}  // namespace fft_detail
