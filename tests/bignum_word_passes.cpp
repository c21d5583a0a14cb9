// The add and sub passes cut into stretches on several threads give the words and the carry of
// one pass: carries that run through whole stretches, in place and out of place, moved y.
#include <gtest/gtest.h>

#include <random>
#include <thread>
#include <vector>

#include "bignum/spread.h"
#include "bignum/word_passes.h"

namespace {

using Words = std::vector<int16_t>;
constexpr int32_t kRadix = 10000;

// Items in threads of their own, the last first.
void in_threads(int count, void (*item)(void*, int), void* context) {
  std::vector<std::thread> run;
  for (int i = count - 1; i >= 0; --i) run.emplace_back(item, context, i);
  for (std::thread& t : run) t.join();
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

TEST(WordPasses, SpreadPassesGiveTheWordsOfOnePass) {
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
            for (int threads : {2, 3, 8}) {
              Words x2 = x, y2 = y, z2(n, 0);
              bignum_set_spread(in_threads, threads);
              EXPECT_EQ(run(x2, y2, z2, carry), one) << threads << " threads, carry " << carry;
              EXPECT_TRUE(z2 == z1) << threads << " threads, carry " << carry;
            }
          }
        }
      }
    }
  }
  bignum_set_spread(nullptr, 1);
}

}  // namespace
