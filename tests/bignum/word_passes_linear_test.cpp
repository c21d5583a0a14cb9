// The number core's word passes under the transform products (magnitude_add, magnitude_sub,
// big_halve), which work eight words at a time or without a chain from word to word, against
// their word-by-word loops: the same words and results for every length, shift, placement
// (out of place, into x, into y) and pattern, long runs of carries and borrows included.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bignum/big_real.h"
#include "bignum/small_int.h"
#include "oracles/fastmul_oracle.h"
#include "oracles/plain_reference.h"

namespace fastmul_test {
namespace {

using Words = std::vector<int16_t>;

// Operand pairs x, y of n words. `shift` is where y lines up, so patterns can make the sums
// (differences) of the words that meet sit at radix − 1 (0), the values that pass a carry
// (borrow) on.
using Pair = std::function<void(std::mt19937_64&, int32_t n, int32_t shift, Words&, Words&)>;

Words random_words(std::mt19937_64& rng, int32_t n) {
  Words w(n);
  for (int16_t& v : w) v = static_cast<int16_t>(rng() % kRadix);
  return w;
}

const std::vector<std::pair<const char*, Pair>> kPairs = {
    {"random",
     [](std::mt19937_64& rng, int32_t n, int32_t, Words& x, Words& y) {
       x = random_words(rng, n);
       y = random_words(rng, n);
     }},
    // Every sum radix − 1 and a carry from the last pair: it runs through all of them.
    {"sums of radix - 1",
     [](std::mt19937_64& rng, int32_t n, int32_t shift, Words& x, Words& y) {
       x = random_words(rng, n);
       y.assign(n, 0);
       for (int32_t i = shift; i < n; ++i) y[i - shift] = static_cast<int16_t>(kRadix - 1 - x[i]);
       if (shift < n) {
         x[n - 1] = 9000;
         y[n - 1 - shift] = 9000;
       }
     }},
    // Equal words (differences 0) and a borrow from the last word that runs through them.
    {"equal words",
     [](std::mt19937_64& rng, int32_t n, int32_t shift, Words& x, Words& y) {
       x = random_words(rng, n);
       y.assign(n, 0);
       for (int32_t i = shift; i < n; ++i) y[i - shift] = x[i];
       if (shift < n) {
         x[n - 1] = 0;
         y[n - 1 - shift] = 1;
       }
     }},
    // Stretches of both kinds at random, x's top words at radix − 1 or 0 in turn.
    {"mixed runs",
     [](std::mt19937_64& rng, int32_t n, int32_t shift, Words& x, Words& y) {
       x = random_words(rng, n);
       y = random_words(rng, n);
       for (int32_t i = 0; i < n; ++i) {
         const int kind = static_cast<int>((i / 13 + rng() % 2) % 3);
         if (i < shift) {
           x[i] = kind == 0 ? 9999 : kind == 1 ? 0 : x[i];
         } else if (kind == 0) {
           y[i - shift] = static_cast<int16_t>(kRadix - 1 - x[i]);
         } else if (kind == 1) {
           y[i - shift] = x[i];
         }
       }
     }},
};

// The three placements of a result: a fresh array, over x, over y.
enum class Place { apart, into_x, into_y };

TEST(LinearPasses, MagnitudeAddAndSubMatchTheWordLoops) {
  std::mt19937_64 rng(0x776f726473);
  for (int32_t n : {1, 2, 7, 8, 9, 15, 16, 17, 33, 1000, 65537}) {
    for (int32_t shift : {0, 1, 3, 8, 9, n / 2, n - 1, n, n + 5}) {
      for (const auto& [name, make] : kPairs) {
        Words x, y;
        make(rng, n, std::min(shift, n), x, y);
        for (bool add : {true, false}) {
          Words a = x, b = y;
          if (!add) {
            // magnitude_sub needs x ≥ moved y: with no shift, a first word above y's does it.
            a[0] = static_cast<int16_t>(std::max(1, static_cast<int>(a[0])));
            if (shift == 0) b[0] = static_cast<int16_t>(a[0] - 1);
          }
          Words expected(n + 1, kGuard);
          const int32_t plain = add ? plain_magnitude_add(n, kRadix, shift, a.data(), b.data(),
                                                          expected.data())
                                    : plain_magnitude_sub(n, kRadix, shift, a.data(), b.data(),
                                                          expected.data());
          for (Place place : {Place::apart, Place::into_x, Place::into_y}) {
            SCOPED_TRACE(std::string(name) + (add ? ", add" : ", sub") + ", n " +
                         std::to_string(n) + ", shift " + std::to_string(shift) + ", place " +
                         std::to_string(static_cast<int>(place)));
            Words xs = a, ys = b, z(n + 1, kGuard);
            xs.push_back(kGuard);
            ys.push_back(kGuard);
            int16_t* out = place == Place::apart ? z.data()
                           : place == Place::into_x ? xs.data()
                                                    : ys.data();
            const int32_t got = add ? magnitude_add(n, kRadix, shift, xs.data(), ys.data(), out)
                                    : magnitude_sub(n, kRadix, shift, xs.data(), ys.data(), out);
            ASSERT_EQ(got, plain);
            ASSERT_EQ(Words(out, out + n + 1), expected);
            // The operand that is not the result is left as it was.
            if (place != Place::into_x) {
              ASSERT_TRUE(std::equal(a.begin(), a.end(), xs.begin()));
            }
            if (place != Place::into_y) {
              ASSERT_TRUE(std::equal(b.begin(), b.end(), ys.begin()));
            }
          }
        }
      }
    }
  }
}

TEST(LinearPasses, HalvingMatchesTheWordLoop) {
  std::mt19937_64 rng(2);
  for (int32_t n : {1, 2, 3, 8, 9, 1000, 65537}) {
    for (const char* pattern : {"random", "first word 1", "all odd", "all 9999"}) {
      Record a(n);
      random_number(rng, -1, 5, a);
      const std::string p = pattern;
      for (int32_t k = 0; k < n; ++k) {
        if (p == "all odd") a->words[k] = static_cast<int16_t>(a->words[k] | 1);
        if (p == "all 9999") a->words[k] = 9999;
      }
      if (p == "first word 1") a->words[0] = 1;
      Record expected(n), out(n), in_place(n);
      plain_big_halve(n, kRadix, *a, *expected);
      big_halve(n, kRadix, *a, *out);
      in_place.copy_from(a);
      big_halve(n, kRadix, *in_place, *in_place);
      SCOPED_TRACE(p + ", n " + std::to_string(n));
      for (const Record* r : {&out, &in_place}) {
        ASSERT_EQ((*r)->sign, expected->sign);
        ASSERT_EQ((*r)->exponent, expected->exponent);
        ASSERT_TRUE(std::equal((*r)->words, (*r)->words + n, expected->words));
        ASSERT_TRUE(r->guard_intact());
      }
    }
  }
}

}  // namespace
}  // namespace fastmul_test
