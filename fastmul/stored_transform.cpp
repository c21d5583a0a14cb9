// stored_transform: reading a parked transform in windows.
#include "fastmul/stored_transform.h"

#include <algorithm>

#include "fastmul/pair_products.h"

namespace {

// The block that lives as long as the process: reads large enough that the cost of a system
// call vanishes, small enough to stay in the processor's cache while it is combined, and no
// allocation or big stack frame per product.
constexpr int32_t kBlock = 1 << 16;
constexpr int32_t kWindow = kBlock / 2;  // even: a window starting at a pair holds whole pairs
double block[kBlock];

// The pairs a shared transform reads at a time into a buffer on the calling thread's stack:
// a product sweep's chunk of 1,024 steps asks for 2,048 doubles on each side of the middle.
constexpr int32_t kDirectPiece = 2048;

}  // namespace

StoredTransform::StoredTransform(int32_t len, const char* name, bool shared)
    : len_(len),
      name_(name),
      file_(name),
      ok_(true),
      whole_(len + 2 <= kBlock),
      direct_(shared && !whole_),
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

void StoredTransform::multiply_pairs_read(double* buf, int32_t first, int32_t count) {
  double stored[kDirectPiece];
  for (int32_t at = first, end = first + count; at < end && ok_.load(std::memory_order_relaxed);) {
    const int32_t piece = std::min(kDirectPiece, end - at);
    if (!file_.read_shared(stored, static_cast<size_t>(piece) * sizeof(double),
                           int64_t{at} * static_cast<int64_t>(sizeof(double)))) {
      ok_.store(false, std::memory_order_relaxed);
      return;
    }
    pair_products::multiply_pairs(buf + at, stored, piece);
    at += piece;
  }
}

void StoredTransform::multiply_pairs(double* buf, int32_t first, int32_t count) {
  if (direct_) {
    multiply_pairs_read(buf, first, count);
    return;
  }
  const int32_t mid = len_ / 2 + 1;  // the middle pair, the first of the upper half
  const int32_t end = first + count;
  // Below the middle: from the top of the range down, the window moving down.
  for (int32_t hi = std::min(end, mid); ok_ && hi > first;) {
    if (hi - 1 < low_.from || hi > low_.to) fill(low_, std::max(3, hi - kWindow), hi);
    const int32_t lo = std::max(first, low_.from);
    if (ok_) pair_products::multiply_pairs(buf + lo, low_.block + (lo - low_.from), hi - lo);
    hi = lo;
  }
  // From the middle on: from the bottom of the range up, the window moving up.
  for (int32_t lo = std::max(first, mid); ok_ && lo < end;) {
    if (lo < high_.from || lo >= high_.to) fill(high_, lo, std::min(len_ + 1, lo + kWindow));
    const int32_t hi = std::min(end, high_.to);
    if (ok_) pair_products::multiply_pairs(buf + lo, high_.block + (lo - high_.from), hi - lo);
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
