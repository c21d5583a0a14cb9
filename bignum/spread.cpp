// spread: the installed parallel_for and its thread count.
#include "bignum/spread.h"

#include <algorithm>

namespace {

BignumSpread installed = nullptr;
int threads = 1;

}  // namespace

void bignum_set_spread(BignumSpread spread, int n) {
  installed = spread;
  // Without a spread, threads stays 1, so bignum_spread_parts never cuts a pass; an n below 1
  // counts as 1.
  threads = spread != nullptr ? std::max(n, 1) : 1;
}

int bignum_spread_parts(long amount, long least) {
  // For example, amount 300000 with least 65536 gives 4, then clamped to 1 … threads; a least
  // below 1 counts as 1.
  return static_cast<int>(std::clamp(amount / std::max(least, 1L), 1L, static_cast<long>(threads)));
}

void bignum_spread(int count, void (*item)(void* context, int i), void* context) {
  // A single part runs here without the installed spread.
  if (installed != nullptr && count > 1) {
    installed(count, item, context);
    return;
  }
  for (int i = 0; i < count; ++i) item(context, i);
}
