// spread: how the number routines hand long passes to several threads, without depending on
// the worker pool that lives above them (system/work_pool.h installs its parallel_for here).
//
// Until bignum_set_spread is called, and with one thread, everything runs on the calling
// thread. Results never depend on the number of threads.
#pragma once

// Runs item(context, i) once for every i = 0 … count − 1, possibly on several threads at
// once, and returns when all have ended: the form of parallel_for.
using BignumSpread = void (*)(int count, void (*item)(void* context, int i), void* context);

// From now on, long passes go through spread, cut into at most `threads` parts (threads ≤ 1
// or spread = nullptr: no cutting). Call it between computations (set-up code).
void bignum_set_spread(BignumSpread spread, int threads);

// The number of parts for a pass over `amount` units of which each part should have at least
// `least` (≥ 1): between 1 and the threads given to bignum_set_spread (1 for no amount).
int bignum_spread_parts(long amount, long least);

// The start of part p (0 … parts; p = parts gives amount) when amount units are cut into
// parts pieces as equal as whole units allow.
inline long bignum_part_start(long amount, int p, int parts) { return amount * p / parts; }

// Runs item over count parts through the spread (or here, one after another, without one).
void bignum_spread(int count, void (*item)(void* context, int i), void* context);

// The same for any callable item(i), passed by reference.
template <class Item>
void bignum_spread(int count, const Item& item) {
  bignum_spread(
      count, [](void* context, int i) { (*static_cast<const Item*>(context))(i); },
      const_cast<Item*>(&item));
}
