// The routines that run split into chunks, interleaved chains and threads (the carry
// release, the loads, the pointwise products) against their plain one-loop forms: the same
// bits for every layout and every thread count, on random and carry-heavy inputs, at sizes
// on both sides of every threshold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bignum/spread.h"
#include "fastmul/carry_kernels.h"
#include "fastmul/carry_release.h"
#include "fastmul/pair_products.h"
#include "fastmul/pointwise.h"
#include "fastmul/second_buffer.h"
#include "fastmul/reciprocal.h"
#include "fastmul/square_root.h"
#include "fastmul/transform_buffer.h"
#include "fastmul/transform_mul.h"
#include "fft/reversed_real_fft.h"
#include "oracles/fastmul_oracle.h"
#include "oracles/plain_reference.h"
#include "store/file_io.h"
#include "store/file_io_seam.h"
#include "store/scratch_store.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"
#include "system/cpu_features.h"
#include "system/work_pool.h"

namespace fastmul_test {
namespace {

// More threads than this machine has processors included: a pool that sleeps between jobs.
// Splits into more than 16 parts, up to the most a run may have (17 threads are the default on
// a 17-core machine, 64 the largest --threads).
constexpr int kThreadCounts[] = {1, 2, 3, 4, 8, 17, 31, 64};

// The pool sized to threads, and the number routines spread over it as a run has them.
void use_threads(int threads) {
  work_pool_set_threads(threads);
  bignum_set_spread(parallel_for, work_pool_threads());
}

// Restores the pool to all cores after a test that resized it. A split that waits for a part
// no thread runs hangs: the watchdog ends such a test at a few times its normal length.
class Split : public ::testing::Test {
 protected:
  void TearDown() override { use_threads(0); }

 private:
  Watchdog watchdog_{std::chrono::seconds(90)};
};

// ---------------------------------------------------------------------------------------
// The carry release alone, on terms made to order.

// Terms 1 … n of a release (index 0 unused), for a transform of length 2^20.
using Terms = std::function<std::vector<double>(std::mt19937_64&, int32_t n)>;
constexpr double kScale = 2.0 / (1 << 20);

// A scaled term v as the element that gives it.
double element(double v) { return v / kScale; }

const std::vector<std::pair<const char*, Terms>> kTermKinds = {
    // Products of random words: near-integers of up to about 2^45, either sign.
    {"random terms",
     [](std::mt19937_64& rng, int32_t n) {
       std::uniform_int_distribution<int64_t> v(-(int64_t{1} << 45), int64_t{1} << 45);
       std::uniform_real_distribution<double> noise(-0.2, 0.2);
       std::vector<double> t(n + 1, 0.0);
       for (int32_t k = 1; k <= n; ++k) t[k] = element(static_cast<double>(v(rng)) + noise(rng));
       return t;
     }},
    // Every word 9,999 and a carry from the lowest words that runs through all of them: every
    // guessed chunk start in the run is wrong.
    {"9999 run with a carry from below",
     [](std::mt19937_64& rng, int32_t n) {
       std::vector<double> t(n + 1, element(9999.0));
       for (int32_t k = n; k > std::max(0, n - 3); --k) t[k] = element(5e9 + rng() % 1000);
       return t;
     }},
    // Every word 0 and a borrow from below that runs through all of them.
    {"zero run with a borrow from below",
     [](std::mt19937_64& rng, int32_t n) {
       std::vector<double> t(n + 1, 0.0);
       for (int32_t k = n; k > std::max(0, n - 3); --k) t[k] = element(-5e9 - rng() % 1000);
       return t;
     }},
    // Runs of 9,999 and 0 of random lengths between random stretches.
    {"runs between random stretches",
     [](std::mt19937_64& rng, int32_t n) {
       std::vector<double> t(n + 1, 0.0);
       int32_t k = n;
       while (k >= 1) {
         const int32_t len = 1 + static_cast<int32_t>(rng() % 600);
         const int kind = static_cast<int>(rng() % 3);
         for (int32_t e = 0; e < len && k >= 1; ++e, --k) {
           const double random = static_cast<double>(static_cast<int64_t>(rng() % 2000000000));
           t[k] = kind == 0 ? element(9999.0) : kind == 1 ? 0.0 : element(random - 1e9);
         }
       }
       return t;
     }},
};

TEST_F(Split, CarryReleaseMatchesThePlainLoopForEveryLayoutAndThreadCount) {
  std::mt19937_64 rng(0x636172727973);
  const std::vector<CarryLayout> layouts = {
      {0, 32}, {1, 0}, {1, 1}, {1, 32}, {2, 2}, {3, 32}, {5, 8}, {carry_max_groups, 0},
      {2, carry_max_warmup}};
  // Around the edges where a layout no longer fits: count · span + warmup words.
  const std::vector<int32_t> sizes = {0, 1, 7, 8, 9, 33, 40, 41, 100, 2047, 2048, 2049, 4129,
                                      30000};
  for (const auto& [name, make] : kTermKinds) {
    for (int32_t n : sizes) {
      const std::vector<double> terms = make(rng, n);
      const CarryPair start{static_cast<int64_t>(rng() % 20000) - 10000,
                            static_cast<int64_t>(rng() % 200) - 100};
      std::vector<int16_t> expected(n + 2, kGuard);
      const CarryPair plain =
          plain_carry_release(n, kRadix, kScale, terms.data(), start, expected.data());
      std::vector<CarryLayout> tried = layouts;
      tried.push_back(carry_layout_for(n));
      for (int threads : kThreadCounts) {
        use_threads(threads);
        for (const CarryLayout& layout : tried) {
          SCOPED_TRACE(std::string(name) + ", n " + std::to_string(n) + ", groups " +
                       std::to_string(layout.groups) + ", warm-up " +
                       std::to_string(layout.warmup) + ", threads " + std::to_string(threads));
          std::vector<int16_t> words(n + 2, kGuard);
          const CarryPair got =
              carry_release(n, kRadix, kScale, terms.data(), start, words.data(), layout);
          ASSERT_EQ(words, expected);
          ASSERT_EQ(got.c0, plain.c0);
          ASSERT_EQ(got.c1, plain.c1);
        }
      }
    }
  }
}

// Each lockstep kernel advances every chain of a group exactly as the plain loop would, for
// step counts on both sides of its block of steps, and moves the pointers past its steps.
TEST_F(Split, LockstepKernelsAdvanceEachChainAsThePlainLoop) {
  using carry_detail::kChains;
  struct Kernel {
    const char* name;
    carry_detail::LockstepKernel run;
  };
  std::vector<Kernel> kernels = {{"scalar", carry_detail::lockstep_scalar}};
  if (cpu_has_avx2()) kernels.push_back({"avx2", carry_detail::lockstep_avx2});
  std::mt19937_64 rng(0x6b65726e);
  const carry_detail::Constants k{static_cast<double>(kRadix), kScale, 1e-4 * 1e-4};
  constexpr int32_t kLength = 200;
  for (int32_t steps : {0, 1, 3, 4, 5, 8, 63, kLength}) {
    // Chain j's terms are its own kind of input, seeded alike for every kernel.
    std::vector<std::vector<double>> terms;
    std::vector<CarryPair> starts;
    for (int32_t j = 0; j < kChains; ++j) {
      terms.push_back(kTermKinds[j % kTermKinds.size()].second(rng, kLength));
      starts.push_back(CarryPair{static_cast<int64_t>(rng() % 100000) - 50000,
                                 static_cast<int64_t>(rng() % 1000) - 500});
    }
    for (const Kernel& kernel : kernels) {
      SCOPED_TRACE(std::string(kernel.name) + ", steps " + std::to_string(steps));
      std::vector<std::vector<int16_t>> words(kChains, std::vector<int16_t>(kLength + 1, kGuard));
      const double* term[kChains];
      int16_t* out[kChains];
      CarryPair c[kChains];
      for (int32_t j = 0; j < kChains; ++j) {
        term[j] = terms[j].data() + kLength;
        out[j] = words[j].data() + kLength;
        c[j] = starts[j];
      }
      const int32_t done = kernel.run(k, steps, term, out, c);
      ASSERT_LE(done, steps);
      ASSERT_GT(done + 4, steps);
      for (int32_t j = 0; j < kChains; ++j) {
        std::vector<int16_t> expected(kLength + 1, kGuard);
        const CarryPair plain = plain_carry_release(
            done, kRadix, kScale, terms[j].data() + kLength - done, starts[j],
            expected.data() + kLength - done);
        ASSERT_EQ(words[j], expected) << "chain " << j;
        ASSERT_EQ(c[j].c0, plain.c0);
        ASSERT_EQ(c[j].c1, plain.c1);
        ASSERT_EQ(term[j], terms[j].data() + kLength - done);
        ASSERT_EQ(out[j], words[j].data() + kLength - done);
      }
    }
  }
}

// ---------------------------------------------------------------------------------------
// buffer_to_big on real products.

// Factor patterns for whole products. all-9,999 and all-5,000 factors give products with long
// runs of 9,999 and 0 words, through which carries travel far; 99, 9,999, … times 101 needs a
// carry out of word 0 (about 100 × 101 = 1·radix + 100), and 9,999 × 9,999 a leading product
// of two words.
using Fill = std::function<void(std::mt19937_64&, Record&)>;

Fill words_then(std::vector<int16_t> lead, int16_t rest, int32_t sign, int32_t exponent) {
  return [=](std::mt19937_64&, Record& x) {
    std::vector<int16_t> w(x.count(), rest);
    std::copy(lead.begin(), lead.begin() + std::min<size_t>(lead.size(), w.size()), w.begin());
    x.set(sign, exponent, w);
  };
}

struct FactorPair {
  const char* name;
  Fill a;
  Fill b;
};

const Fill kRandom = [](std::mt19937_64& rng, Record& x) { random_number(rng, 1, 0, x); };

const std::vector<FactorPair> kFactorPairs = {
    {"random × random", kRandom, kRandom},
    {"all 9999 × all 9999", words_then({}, 9999, -1, 2), words_then({}, 9999, 1, 0)},
    {"all 5000 × random", words_then({}, 5000, 1, -1), kRandom},
    {"99, 9999, … × 101", words_then({99}, 9999, 1, 0), words_then({101}, 0, 1, 3)},
    {"1, 0, …, 0, 1 squared",  // 1, zeros, 2, zeros, 1
     [](std::mt19937_64&, Record& x) {
       std::vector<int16_t> w(x.count(), 0);
       w.front() = 1;
       w[std::min(x.count() - 1, x.count() / 2 - 1)] = 1;
       x.set(1, 0, w);
     },
     nullptr},
};

// The transform of x loaded at len, forward.
std::vector<double> forward_of(const Record& x, int32_t len) {
  std::vector<double> buf(len + 2);
  plain_big_to_buffer(x.count(), kRadix, len, 0, *x, buf.data());
  reversed_real_fft(len, 1, buf.data() + 1);
  return buf;
}

TEST_F(Split, BufferToBigMatchesThePlainStepsBitForBit) {
  std::mt19937_64 rng(0x627566);
  for (int32_t len = 2; len <= (1 << 20); len *= 2) {
    for (const FactorPair& pair : kFactorPairs) {
      // The biggest lengths with the most carry-heavy pair only.
      if (len > (1 << 16) && std::strcmp(pair.name, "all 9999 × all 9999") != 0) continue;
      Record a(len + 2), b(len + 2);
      pair.a(rng, a);
      (pair.b != nullptr ? pair.b : pair.a)(rng, b);
      // The backward transform of the product, as buffer_to_big receives it.
      std::vector<double> product = forward_of(a, len);
      const std::vector<double> tb = forward_of(b, len);
      plain_mul_transform(len, tb.data(), product.data());
      reversed_real_fft(len, -1, product.data() + 1);
      for (int32_t count : {len + 2, len / 2 + 1, std::max(1, len / 8), 1}) {
        Record expected(count);
        std::vector<double> scratch = product;
        plain_buffer_to_big(count, kRadix, len, scratch.data(), *expected);
        for (int threads : kThreadCounts) {
          SCOPED_TRACE(std::string(pair.name) + ", len " + std::to_string(len) + ", count " +
                       std::to_string(count) + ", threads " + std::to_string(threads));
          use_threads(threads);
          Record out(count);
          scratch = product;
          buffer_to_big(count, kRadix, len, scratch.data(), *out);
          ASSERT_EQ(out->sign, expected->sign);
          ASSERT_EQ(out->exponent, expected->exponent);
          ASSERT_TRUE(std::equal(out->words, out->words + count, expected->words));
          ASSERT_TRUE(out.guard_intact());
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------------------
// Loads.

// Word patterns for loads: runs of radix/2 − 1 pass a carry on as far as they go, so a carry
// from the last word can reach the first through every part of a split load.
const std::vector<std::pair<const char*, Fill>> kLoadKinds = {
    {"random", [](std::mt19937_64& rng, Record& x) { random_number(rng, -1, 3, x); }},
    {"4999 run, 5000 at the end",
     [](std::mt19937_64&, Record& x) {
       std::vector<int16_t> w(x.count(), 4999);
       w.back() = 5000;
       x.set(1, 0, w);
     }},
    {"4999 runs between random words",
     [](std::mt19937_64& rng, Record& x) {
       random_number(rng, 1, -2, x);
       for (int32_t k = 1; k < x.count(); ++k) {
         if (rng() % 4000 == 0) {
           const int32_t end = std::min<int32_t>(x.count(), k + 1 + rng() % 50000);
           for (; k < end; ++k) x->words[k] = 4999;
           x->words[k - 1] = rng() % 2 == 0 ? 4999 : 7000;
         }
       }
     }},
    {"all 9999", [](std::mt19937_64&, Record& x) { x.set(1, 0, {9999}); }},
};

// Loads from len 2 to past the length where they go to the pool.
TEST_F(Split, LoadsMatchThePlainLoop) {
  std::mt19937_64 rng(0x6c6f6164);
  for (int32_t len : {2, 4, 8, 256, 512, 1024, 1 << 12, 1 << 15, 1 << 16, 1 << 17}) {
    for (const auto& [name, fill] : kLoadKinds) {
      Record x(len + 2);
      fill(rng, x);
      if (std::strcmp(name, "all 9999") == 0) {
        for (int32_t k = 0; k < x.count(); ++k) x->words[k] = 9999;
      }
      // Whole loads, loads from an offset, short numbers, and nothing left to load.
      for (const auto& [count, offset] : std::vector<std::pair<int32_t, int32_t>>{
               {len + 2, 0}, {len + 2, len / 2 + 1}, {len / 3 + 1, 0}, {len + 2, len + 1},
               {len + 2, len + 2}, {3, 1}}) {
        std::vector<double> expected(len + 2, -7.0);
        plain_big_to_buffer(count, kRadix, len, offset, *x, expected.data());
        for (int threads : kThreadCounts) {
          SCOPED_TRACE(std::string(name) + ", len " + std::to_string(len) + ", count " +
                       std::to_string(count) + ", offset " + std::to_string(offset) +
                       ", threads " + std::to_string(threads));
          use_threads(threads);
          Buffer buf(len);
          std::fill(buf.data(), buf.data() + len + 2, -7.0);
          big_to_buffer(count, kRadix, len, offset, *x, buf.data());
          ASSERT_TRUE(std::equal(expected.begin(), expected.end(), buf.data()));
          ASSERT_TRUE(buf.guard_intact());
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------------------
// Pointwise products.

// The vector form of the pair products gives the scalar expressions' bits, for counts that
// fill whole vectors and counts that leave a pair over.
TEST_F(Split, PairProductKernelsMatchTheScalarForm) {
  if (!cpu_has_avx2()) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937_64 rng(0x70616972);
  std::uniform_real_distribution<double> value(-1e12, 1e12);
  for (int32_t n : {0, 2, 4, 6, 10, 1002}) {
    std::vector<double> b(n + 1), s(n + 1);
    for (int32_t j = 0; j <= n; ++j) {
      b[j] = value(rng);
      s[j] = value(rng);
    }
    std::vector<double> expected = b;
    pair_products::multiply_pairs_scalar(expected.data(), s.data(), n);
    pair_products::multiply_pairs_avx2(b.data(), s.data(), n);
    EXPECT_EQ(b, expected) << n;  // the element after the last pair untouched as well
  }
}

// A stored transform streams through the file in blocks; the product is the plain loop's,
// element for element, for lengths of one block, of several and of a part of one; a read
// that fails in a later block still leaves a zero product and the failure.
TEST_F(Split, StoredProductMatchesThePlainLoop) {
  TempDir dir;
  std::mt19937_64 rng(0x73746f72);
  for (int32_t len : {2, 4, 1 << 12, 1 << 16, 1 << 17, 1 << 18}) {
    Record a(len + 2), b(len + 2);
    random_number(rng, 1, 2, a);
    random_number(rng, -1, -3, b);
    const std::vector<double> ta = forward_of(a, len);
    const std::vector<double> tb = forward_of(b, len);
    scratch_write((len + 2) * 8, "s.dat", ta.data());
    std::vector<double> expected = tb;
    plain_mul_transform(len, ta.data(), expected.data());
    std::vector<double> square = tb;
    plain_square_transform(len, square.data());
    for (int threads : kThreadCounts) {
      SCOPED_TRACE("len " + std::to_string(len) + ", threads " + std::to_string(threads));
      use_threads(threads);
      Buffer buf(len);
      std::copy(tb.begin(), tb.end(), buf.data());
      mul_stored_transform(len, "s.dat", buf.data());
      ASSERT_TRUE(std::equal(expected.begin(), expected.end(), buf.data()));
      std::copy(tb.begin(), tb.end(), buf.data());
      square_transform(len, buf.data());
      ASSERT_TRUE(std::equal(square.begin(), square.end(), buf.data()));
      ASSERT_TRUE(buf.guard_intact());
    }
    ASSERT_FALSE(scratch_failed());
  }
  // The third read is a block of pairs in the middle (the first read takes the three real
  // slots with the first pairs).
  const int32_t len = 1 << 18;
  Buffer buf(len);
  std::fill(buf.data(), buf.data() + len + 2, 3.0);
  seam_io_fail_at(IoOp::read, 3);
  mul_stored_transform(len, "s.dat", buf.data());
  EXPECT_TRUE(scratch_failed());
  for (int32_t j = 1; j <= len + 1; ++j) ASSERT_EQ(buf.data()[j], 0.0) << j;
  seam_io_reset();
  scratch_clear_failure();
}

// ---------------------------------------------------------------------------------------
// Whole operations.

// The sweep forms (the real-data steps around the pointwise step in one pass) give the bits of
// a whole forward transform, the plain pointwise step and a whole backward transform: with the
// forward real-data step inside the sweep or done before it, for a product with a stored
// transform and for a square, at lengths whose stored transform is read whole and through
// moving windows, on 1 to 8 threads. A read failing in the middle of a sweep leaves a zero
// product and the failure.
TEST_F(Split, ProductSweepsMatchWholeTransformsAroundThePlainStep) {
  TempDir dir;
  std::mt19937_64 rng(0x73776565);
  for (int32_t len : {2, 4, 8, 16, 64, 1 << 12, 1 << 16, 1 << 17, 1 << 19}) {
    Record a(len + 2), b(len + 2);
    random_number(rng, 1, 2, a);
    random_number(rng, -1, -3, b);
    const std::vector<double> ta = forward_of(a, len);
    scratch_write((len + 2) * 8, "s.dat", ta.data());
    std::vector<double> loaded(len + 2);
    plain_big_to_buffer(b.count(), kRadix, len, 0, *b, loaded.data());
    std::vector<double> product = forward_of(b, len), square = product;
    plain_mul_transform(len, ta.data(), product.data());
    reversed_real_fft(len, -1, product.data() + 1);
    plain_square_transform(len, square.data());
    reversed_real_fft(len, -1, square.data() + 1);
    for (int threads : kThreadCounts) {
      use_threads(threads);
      for (bool post : {true, false}) {
        SCOPED_TRACE("len " + std::to_string(len) + ", threads " + std::to_string(threads) +
                     (post ? ", forward step in the sweep" : ", whole forward transform"));
        const auto start = [&](Buffer& buf) {
          std::copy(loaded.begin(), loaded.end(), buf.data());
          if (post) {
            reversed_real_fft_head(len, buf.data() + 1);
          } else {
            reversed_real_fft(len, 1, buf.data() + 1);
          }
        };
        Buffer buf(len);
        start(buf);
        mul_stored_steps(len, "s.dat", post, buf.data());
        reversed_real_fft_tail(len, buf.data() + 1);
        ASSERT_TRUE(std::equal(product.begin(), product.end(), buf.data()));
        start(buf);
        square_steps(len, post, buf.data());
        reversed_real_fft_tail(len, buf.data() + 1);
        ASSERT_TRUE(std::equal(square.begin(), square.end(), buf.data()));
        ASSERT_TRUE(buf.guard_intact());
      }
    }
    ASSERT_FALSE(scratch_failed());
  }
  // len 2^19: the ends take two reads, then windows of 2^15 doubles; read 5 is a window in
  // the middle of the sweep.
  const int32_t len = 1 << 19;
  Buffer buf(len);
  std::fill(buf.data(), buf.data() + len + 2, 3.0);
  seam_io_fail_at(IoOp::read, 5);
  mul_stored_steps(len, "s.dat", true, buf.data());
  EXPECT_TRUE(scratch_failed());
  EXPECT_STREQ(scratch_failure_file(), "s.dat");
  for (int32_t j = 1; j <= len + 1; ++j) ASSERT_EQ(buf.data()[j], 0.0) << j;
  seam_io_reset();
  scratch_clear_failure();
}

// A second transform buffer installed for as long as it lives (as a run's buffers install
// theirs), withdrawn when it ends, also when a test fails.
class SecondBuffer {
 public:
  explicit SecondBuffer(int32_t len) : buffer_(len) { second_buffer_install(buffer_.data(), len + 2); }
  ~SecondBuffer() { second_buffer_install(nullptr, 0); }
  SecondBuffer(const SecondBuffer&) = delete;
  SecondBuffer& operator=(const SecondBuffer&) = delete;
  bool guard_intact() const { return buffer_.guard_intact(); }

 private:
  Buffer buffer_;
};

void expect_same_number(const Record& got, const Record& want, int32_t count) {
  ASSERT_EQ(got->sign, want->sign);
  ASSERT_EQ(got->exponent, want->exponent);
  ASSERT_TRUE(std::equal(got->words, got->words + count, want->words));
  ASSERT_TRUE(got.guard_intact());
}

// The long operations of a run give the same words for every thread count, at a length where
// every split above is in use, with one transform buffer and with a second one (the Newton
// steps' products and big_mul send two transforms forward at once on two threads).
TEST_F(Split, LongOperationsGiveTheSameWordsForEveryThreadCount) {
  TempDir dir;
  constexpr int32_t kLen = 1 << 17;
  constexpr int32_t kCount = kLen + 2;
  std::mt19937_64 rng(0x77686f6c65);
  Record a(kCount), b(kCount);
  random_number(rng, 1, 0, a);
  random_number(rng, 1, 1, b);
  Buffer buf(kLen);
  using Op = std::function<void(Record& out, Record& temp)>;
  const std::vector<std::pair<const char*, Op>> ops = {
      {"big_mul",
       [&](Record& out, Record& temp) {
         big_mul(kCount, kRadix, *a, *b, *out, *temp, kLen, buf.data());
       }},
      {"big_sqrt",
       [&](Record& out, Record& temp) {
         big_sqrt(kCount, kRadix, *a, *out, *temp, kLen, buf.data());
       }},
      {"big_reciprocal",
       [&](Record& out, Record& temp) {
         big_reciprocal(kCount, kRadix, *a, *out, *temp, kLen, buf.data());
       }},
  };
  for (const auto& [name, op] : ops) {
    Record first(kCount), first_temp(kCount);
    use_threads(1);
    op(first, first_temp);
    for (bool second : {false, true}) {
      for (int threads : kThreadCounts) {
        SCOPED_TRACE(std::string(name) + ", threads " + std::to_string(threads) +
                     (second ? ", second buffer" : ""));
        use_threads(threads);
        std::optional<SecondBuffer> other;
        if (second) other.emplace(kLen);
        Record out(kCount), temp(kCount);
        op(out, temp);
        expect_same_number(out, first, kCount);
        if (second) {
          ASSERT_TRUE(other->guard_intact());
        }
      }
    }
  }
  EXPECT_FALSE(scratch_failed());
}

// Products with a second buffer on two threads against the one-buffer products on one: the
// same words, and for big_mul_short the same stored transform (a later big_mul_stored with it
// gives the same product), at lengths on both sides of where two transforms side by side
// begin and end; out the same record as a factor.
TEST_F(Split, PairedProductsGiveTheWordsOfOneBuffer) {
  TempDir dir;
  std::mt19937_64 rng(0x7061697273);
  for (int32_t len : {1 << 11, 1 << 12, 1 << 15, 1 << 19, 1 << 20}) {
    SCOPED_TRACE("len " + std::to_string(len));
    const int32_t count = len + 2;
    Record a(count), b(count), c(count);
    random_number(rng, 1, 0, a);
    random_number(rng, -1, 2, b);
    random_number(rng, 1, -1, c);
    // Both low parts nonzero, and b's low part starting some words after the split.
    for (int32_t k = len / 2 + 1; k < len / 2 + 40; ++k) b->words[k] = 0;
    Buffer buf(len);
    // out = a × b in a's record, then c × the stored transform of a short product's a.
    const auto products = [&](Record& mul, Record& shorter, Record& stored) {
      Record temp(count);
      mul.copy_from(a);
      big_mul(count, kRadix, *mul, *b, *mul, *temp, len, buf.data());
      big_mul_short(count, kRadix, *a, *b, *shorter, len, "s.dat", buf.data());
      big_mul_stored(count, kRadix, "s.dat", 0, *c, *stored, len, buf.data());
    };
    use_threads(1);
    Record mul(count), shorter(count), stored(count);
    products(mul, shorter, stored);

    use_threads(2);
    SecondBuffer other(len);
    EXPECT_EQ(second_buffer_for(len) != nullptr, len >= (1 << 12) && len < (1 << 20));
    Record mul2(count), shorter2(count), stored2(count);
    products(mul2, shorter2, stored2);
    expect_same_number(mul2, mul, count);
    expect_same_number(shorter2, shorter, count);
    expect_same_number(stored2, stored, count);
    EXPECT_TRUE(other.guard_intact());
    EXPECT_TRUE(buf.guard_intact());
  }
  EXPECT_FALSE(scratch_failed());
}

}  // namespace
}  // namespace fastmul_test
