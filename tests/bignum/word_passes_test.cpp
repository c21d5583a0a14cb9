// The passes cut into stretches, on several threads or one after another, give the words and
// the carry of one pass: add and sub with carries that run through whole stretches, in place
// and out of place, moved y; halving in place, apart and moved by a word; and a long clear.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>
#include <vector>

#include "bignum/big_real.h"
#include "bignum/spread.h"
#include "bignum/word_passes.h"
#include "oracles/bignum_oracle.h"
#include "support/watchdog.h"

namespace {

using Words = std::vector<int16_t>;
constexpr int32_t kRadix = 10000;

// Items in threads of their own, the last first.
void in_threads(int count, void (*item)(void*, int), void* context) {
  std::vector<std::thread> run;
  for (int i = count - 1; i >= 0; --i) run.emplace_back(item, context, i);
  for (std::thread& t : run) t.join();
}

// Items one after another on this thread, the first first: a stretch that read a word after
// another stretch could have written it sees it written.
void in_order(int count, void (*item)(void*, int), void* context) {
  for (int i = 0; i < count; ++i) item(context, i);
}

// x and y whose sums (kind 0) or differences (kind 1) sit at radix − 1 (0) through long runs,
// so that a carry (borrow) entering low runs through several stretches; kind 2 random words.
void operands(std::mt19937_64& rng, int kind, bool add, Words& x, Words& y) {
  std::uniform_int_distribution<int> word(0, kRadix - 1);
  for (size_t i = 0; i < x.size(); ++i) {
    x[i] = static_cast<int16_t>(word(rng));
    y[i] = static_cast<int16_t>(kind == 2 ? word(rng) : add ? kRadix - 1 - x[i] : x[i]);
  }
  if (kind == 1) {  // a few breaks in the runs
    for (int k = 0; k < 5; ++k) y[rng() % y.size()] = static_cast<int16_t>(word(rng));
  }
}

// Parts counts as the pool's thread counts may be, beyond 16 up to the 64 of --threads.
constexpr int kParts[] = {2, 3, 8, 17, 31, 64};

TEST(WordPasses, SpreadPassesGiveTheWordsOfOnePass) {
  const Watchdog watchdog(std::chrono::seconds(120));  // a split that waits for ever fails here
  constexpr int32_t n = (1 << 21) + 37;
  std::mt19937_64 rng(0x70617373);
  for (bool add : {true, false}) {
    for (int kind = 0; kind < 3; ++kind) {
      for (int32_t shift : {0, 3}) {
        for (int placement = 0; placement < 3; ++placement) {  // z apart, z = x, z = y
          SCOPED_TRACE(std::string(add ? "add" : "sub") + ", kind " + std::to_string(kind) +
                       ", shift " + std::to_string(shift) + ", placement " +
                       std::to_string(placement));
          Words x(n), y(n);
          operands(rng, kind, add, x, y);
          const auto run = [&](Words& xs, Words& ys, Words& z, int32_t carry) {
            int16_t* out = placement == 0 ? z.data() : placement == 1 ? xs.data() : ys.data();
            const int32_t c = add ? word_passes::add_words(n - 1, shift, kRadix, shift, xs.data(),
                                                           ys.data(), out, carry)
                                  : word_passes::sub_words(n - 1, shift, kRadix, shift, xs.data(),
                                                           ys.data(), out, carry);
            if (placement == 1) z = xs;
            if (placement == 2) z = ys;
            return c;
          };
          for (int32_t carry : {0, 1}) {
            Words x1 = x, y1 = y, z1(n, 0);
            bignum_set_spread(nullptr, 1);
            const int32_t one = run(x1, y1, z1, carry);
            for (BignumSpread spread : {in_threads, in_order}) {
              for (int threads : kParts) {
                Words x2 = x, y2 = y, z2(n, 0);
                bignum_set_spread(spread, threads);
                const std::string how = std::to_string(threads) +
                                        (spread == in_threads ? " threads" : " parts in order") +
                                        ", carry " + std::to_string(carry);
                EXPECT_EQ(run(x2, y2, z2, carry), one) << how;
                EXPECT_TRUE(z2 == z1) << how;
              }
            }
          }
        }
      }
    }
  }
  bignum_set_spread(nullptr, 1);
}

TEST(WordPasses, SpreadHalvingAndClearingGiveTheWordsOfOnePass) {
  const Watchdog watchdog(std::chrono::seconds(30));
  constexpr int32_t n = (1 << 21) + 37;
  std::mt19937_64 rng(0x68616c66);
  Words a(n + 1);
  for (int16_t& w : a) w = static_cast<int16_t>(rng() % kRadix);
  // Halving words from … from + n − 1 of a copy of a, in place or into a vector apart; the
  // words written and the remainder returned.
  const auto halve = [&](int32_t from, bool in_place, int32_t rem, int32_t& out) {
    Words src = a, apart(n, 0);
    out = word_passes::halve_words(n, kRadix, src.data(), from,
                                   in_place ? src.data() : apart.data(), rem);
    return in_place ? Words(src.begin(), src.begin() + n) : apart;
  };
  for (int32_t from : {0, 1}) {  // from 1 in place: each word lands one place up
    for (bool in_place : {false, true}) {
      for (int32_t rem : {0, 1}) {
        SCOPED_TRACE("from " + std::to_string(from) + (in_place ? ", in place" : ", apart") +
                     ", remainder " + std::to_string(rem));
        bignum_set_spread(nullptr, 1);
        int32_t one = 0;
        const Words z1 = halve(from, in_place, rem, one);
        for (BignumSpread spread : {in_threads, in_order}) {
          for (int threads : kParts) {
            bignum_set_spread(spread, threads);
            int32_t out = 0;
            const char* how = spread == in_threads ? " threads" : " parts in order";
            EXPECT_TRUE(halve(from, in_place, rem, out) == z1) << threads << how;
            EXPECT_EQ(out, one) << threads << how;
          }
        }
      }
    }
  }
  // A clear over several threads: every word of the count, and not the guard word after it.
  bignum_test::Record x(n);
  std::fill((*x).words, (*x).words + n, int16_t{7});
  bignum_set_spread(in_threads, 3);
  big_set_zero(n, kRadix, *x);
  EXPECT_EQ(std::count((*x).words, (*x).words + n, int16_t{0}), n);
  EXPECT_TRUE(x.guard_intact());
  bignum_set_spread(nullptr, 1);
}

}  // namespace
