// stored_transform: reading a parked transform in windows.
#include "fastmul/stored_transform.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

#include "fastmul/pair_products.h"

namespace {

// The block that lives as long as the process: reads large enough that the cost of a system
// call vanishes, small enough to stay in the processor's cache while it is combined, and no
// allocation or big stack frame per product.
constexpr int32_t kBlock = 1 << 16;
constexpr int32_t kWindow = kBlock / 2;  // even: a window starting at a pair holds whole pairs
double block[kBlock];

// A thread's own windows onto a shared transform that does not fit the block, 64 KiB each:
// a range of a split product sweep covers 8,192 or a multiple of 8,192 doubles on each side
// of its octave's middle (fft/reversed_real_fft.cpp), so its reads are its own elements (the
// one range of the short octaves may read a little beyond them). They hold the elements of the
// StoredTransform whose id is in owner.
constexpr int32_t kThreadWindow = 1 << 13;
struct ThreadWindows {
  uint64_t owner = 0;
  int32_t from[2] = {0, 0}, to[2] = {0, 0};
  double block[2][kThreadWindow];
};
thread_local ThreadWindows thread_windows;
std::atomic<uint64_t> last_id{0};

}  // namespace

StoredTransform::StoredTransform(int32_t len, const char* name, bool shared)
    : len_(len),
      name_(name),
      file_(name),
      ok_(true),
      whole_(len + 2 <= kBlock),
      direct_(shared && !whole_),
      id_(last_id.fetch_add(1, std::memory_order_relaxed) + 1),
      low_{block},
      high_{block + kWindow} {
  if (whole_) {
    fill(low_, 0, len + 2);  // the whole transform in one read, seen through both windows
    high_ = low_;
  }
}

void StoredTransform::fill(Window& w, int32_t from, int32_t to) {
  w.from = from;
  w.to = to;
  ok_ = ok_ && file_.read_at(w.block, static_cast<size_t>(to - from) * sizeof(double),
                             int64_t{from} * static_cast<int64_t>(sizeof(double)));
}

void StoredTransform::multiply_ends(double* buf) {
  double head[3], lead;
  if (whole_) {
    std::copy(block, block + 3, head);
    lead = block[len_ + 1];
  } else {
    ok_ = ok_ && file_.read_at(head, sizeof head, 0) &&
          file_.read_at(&lead, sizeof lead, int64_t{len_ + 1} * static_cast<int64_t>(sizeof lead));
  }
  if (!ok_) return;
  buf[0] = head[0] + buf[0];
  buf[1] = head[1] * buf[1];
  buf[2] = head[2] * buf[2];
  buf[len_ + 1] = lead * buf[len_ + 1];
}

void StoredTransform::multiply_pairs(double* buf, int32_t first, int32_t count) {
  if (!direct_) {
    pairs_through(low_, high_, kWindow, buf, first, count,
                  [this](Window& w, int32_t from, int32_t to) { fill(w, from, to); });
    return;
  }
  ThreadWindows& t = thread_windows;
  if (t.owner != id_) {  // windows of an earlier transform: nothing in them counts
    t.owner = id_;
    t.from[0] = t.to[0] = t.from[1] = t.to[1] = 0;
  }
  Window low{t.block[0], t.from[0], t.to[0]}, high{t.block[1], t.from[1], t.to[1]};
  pairs_through(low, high, kThreadWindow, buf, first, count,
                [this](Window& w, int32_t from, int32_t to) {
                  w.from = from;
                  w.to = to;
                  if (!file_.read_shared(w.block, static_cast<size_t>(to - from) * sizeof(double),
                                         int64_t{from} * static_cast<int64_t>(sizeof(double)))) {
                    ok_.store(false, std::memory_order_relaxed);
                  }
                });
  t.from[0] = low.from, t.to[0] = low.to, t.from[1] = high.from, t.to[1] = high.to;
}

namespace {

// The middle of the octave that holds element first (odd ≥ 3) of a spectrum in bit-reversed
// order (fft/reversed_real_fft.h): complex position p = (first − 1)/2 lies in the octave
// 2^m ≤ p < 2^(m+1), whose middle position 3·2^(m−1) is element 3·2^m + 1. Position 1, an
// octave of its own, has no middle below it.
int32_t octave_middle(int32_t first) {
  const int32_t p = (first - 1) / 2;
  if (p < 2) return first;
  const int32_t m = 31 - __builtin_clz(static_cast<uint32_t>(p));
  return (3 << m) + 1;
}

}  // namespace

template <class Fill>
void StoredTransform::pairs_through(Window& low, Window& high, int32_t window, double* buf,
                                    int32_t first, int32_t count, const Fill& fill) {
  const int32_t mid = octave_middle(first);
  const int32_t end = first + count;
  // Below the middle: from the top of the range down, the window moving down.
  for (int32_t hi = std::min(end, mid); ok_ && hi > first;) {
    if (hi - 1 < low.from || hi > low.to) fill(low, std::max(3, hi - window), hi);
    const int32_t lo = std::max(first, low.from);
    if (ok_) pair_products::multiply_pairs(buf + lo, low.block + (lo - low.from), hi - lo);
    hi = lo;
  }
  // From the middle on: from the bottom of the range up, the window moving up.
  for (int32_t lo = std::max(first, mid); ok_ && lo < end;) {
    if (lo < high.from || lo >= high.to) fill(high, lo, std::min(len_ + 1, lo + window));
    const int32_t hi = std::min(end, high.to);
    if (ok_) pair_products::multiply_pairs(buf + lo, high.block + (lo - high.from), hi - lo);
    lo = hi;
  }
}

bool StoredTransform::finish(double* buf) {
  ok_ = file_.finish() && ok_;
  if (!ok_) {
    // A partial product would be meaningless: leave a zero product instead.
    for (int32_t e = 1; e <= len_ + 1; ++e) buf[e] = 0.0;
    scratch_set_failure(name_);
  }
  return ok_;
}
