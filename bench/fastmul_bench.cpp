// The long operations of a run, timed, and the rounding margin of the transform products.
//
//   bench_fastmul [lo hi]              median time of big_mul, big_sqrt and big_reciprocal on
//                                      numbers of count = len + 2 words, len = 2^lo … 2^hi
//                                      (default 2^12 … 2^22)
//   bench_fastmul --margin [lo hi]     the largest distance of a scaled convolution term from
//                                      the nearest integer, and from the exact term (GMP),
//                                      len = 2^lo … 2^hi (default 16 … 26), for factors whose
//                                      balanced words sit at ±radix/2 and for random words
//   bench_fastmul --repeat OP lg N     OP (mul, sqrt, reciprocal) N times at len = 2^lg, for
//                                      a profiler (perf record -e cpu-clock …)
//   bench_fastmul --threads T …        any of the above with a pool of T threads (default:
//                                      all cores); the table's heading names the count
//
// Everything runs in a fresh directory under $TMPDIR (or /tmp), where the scratch files go,
// removed at the end. The figures share the machine with whatever else runs: read them as
// rough.
#include <gmp.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bignum/big_real.h"
#include "fastmul/pointwise.h"
#include "fastmul/reciprocal.h"
#include "fastmul/square_root.h"
#include "fastmul/transform_mul.h"
#include "fft/real_fft.h"
#include "store/scratch_store.h"
#include "system/work_pool.h"

namespace {

constexpr int32_t kRadix = 10000;
using Clock = std::chrono::steady_clock;

// Page-aligned memory with transparent huge pages requested, zeroed.
void* alloc_bytes(size_t bytes) {
  bytes = (bytes + 4095) / 4096 * 4096;
  void* p = std::aligned_alloc(4096, bytes);
  if (p == nullptr) {
    std::fprintf(stderr, "out of memory for %zu bytes\n", bytes);
    std::exit(1);
  }
  madvise(p, bytes, MADV_HUGEPAGE);
  std::memset(p, 0, bytes);
  return p;
}

struct Number {
  explicit Number(int32_t count) : x(static_cast<BigReal*>(alloc_bytes(big_bytes(count)))) {}
  ~Number() { std::free(x); }
  Number(const Number&) = delete;
  Number& operator=(const Number&) = delete;
  BigReal* x;
};

struct Buffer {
  explicit Buffer(int32_t len)
      : d(static_cast<double*>(alloc_bytes((static_cast<size_t>(len) + 2) * sizeof(double)))) {}
  ~Buffer() { std::free(d); }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;
  double* d;
};

void random_number(std::mt19937_64& rng, int32_t count, BigReal& x) {
  std::uniform_int_distribution<int> word(0, kRadix - 1);
  x.sign = 1;
  x.exponent = 0;
  x.words[0] = static_cast<int16_t>(1 + word(rng) % (kRadix - 1));
  for (int32_t k = 1; k < count; ++k) x.words[k] = static_cast<int16_t>(word(rng));
}

// A fresh working directory for the scratch files, removed again on destruction.
class WorkDir {
 public:
  WorkDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string tmpl = std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") +
                       "/kelvoru-fastmul-XXXXXX";
    if (mkdtemp(tmpl.data()) == nullptr || chdir(tmpl.c_str()) != 0) {
      std::perror("working directory");
      std::exit(1);
    }
    path_ = tmpl;
  }
  ~WorkDir() {
    std::error_code ec;
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(path_, ec);
  }

 private:
  std::string path_;
};

using Op = std::function<void(int32_t len, Number& a, Number& b, Number& c, Number& d,
                              Buffer& buf)>;

const Op kMul = [](int32_t len, Number& a, Number& b, Number& c, Number& d, Buffer& buf) {
  big_mul(len + 2, kRadix, *a.x, *b.x, *c.x, *d.x, len, buf.d);
};
const Op kSqrt = [](int32_t len, Number& a, Number&, Number& c, Number& d, Buffer& buf) {
  big_sqrt(len + 2, kRadix, *a.x, *c.x, *d.x, len, buf.d);
};
const Op kReciprocal = [](int32_t len, Number& a, Number&, Number& c, Number& d, Buffer& buf) {
  big_reciprocal(len + 2, kRadix, *a.x, *c.x, *d.x, len, buf.d);
};

// Median seconds of op at len over enough runs to fill about half a second (at least 3).
double median_seconds(const Op& op, int32_t len, Number& a, Number& b, Number& c, Number& d,
                      Buffer& buf) {
  std::vector<double> times;
  const Clock::time_point start = Clock::now();
  while (times.size() < 3 ||
         (std::chrono::duration<double>(Clock::now() - start).count() < 0.5 && times.size() < 200)) {
    const Clock::time_point t0 = Clock::now();
    op(len, a, b, c, d, buf);
    times.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
  }
  if (scratch_failed()) {
    std::fprintf(stderr, "scratch file failed: %s\n", scratch_failure_file());
    std::exit(1);
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

void time_table(int lo, int hi) {
  std::printf("threads: %d\n", work_pool_threads());
  std::printf("%10s %12s %12s %14s %12s\n", "len", "digits", "big_mul ms", "big_sqrt ms",
              "big_recip ms");
  std::mt19937_64 rng(1);
  for (int lg = lo; lg <= hi; ++lg) {
    const int32_t len = 1 << lg;
    Number a(len + 2), b(len + 2), c(len + 2), d(len + 2);
    Buffer buf(len);
    random_number(rng, len + 2, *a.x);
    random_number(rng, len + 2, *b.x);
    const double mul = median_seconds(kMul, len, a, b, c, d, buf);
    const double root = median_seconds(kSqrt, len, a, b, c, d, buf);
    const double recip = median_seconds(kReciprocal, len, a, b, c, d, buf);
    std::printf("%8s%-2d %12lld %12.2f %14.2f %12.2f\n", "2^", lg, 4LL * len, 1e3 * mul,
                1e3 * root, 1e3 * recip);
    std::fflush(stdout);
  }
}

// Factors of the margin table, filled word by word from the last one up as big_to_buffer
// balances them. "extreme" words make every balanced word +4,999 or −5,000: 4,999 stays
// +4,999 and 5,000 becomes −5,000 and lends one upward, so after a lent one the words are
// 4,998 and 4,999 instead. Then random words, and the easy all-9,999 case.
struct Input {
  const char* name;
  int a_kind, b_kind;  // 0 all +4,999, 1 all −5,000, 2 random ±extremes, 3 uniform, 4 all 9,999
};

void fill_words(int kind, std::mt19937_64& rng, int32_t count, int16_t* words) {
  int carry = 0;
  for (int32_t k = count - 1; k >= 0; --k) {
    int v = 0;  // the word plus the carry it receives
    switch (kind) {
      case 0: v = 4999; break;
      case 1: v = 5000; break;
      case 2: v = rng() % 2 == 0 ? 4999 : 5000; break;
      case 3: v = static_cast<int>(rng() % kRadix) + carry; break;
      default: v = 9999 + carry; break;
    }
    words[k] = static_cast<int16_t>(std::min(v - carry, kRadix - 1));
    carry = v >= kRadix / 2 ? 1 : 0;
  }
  if (words[0] == 0) words[0] = 1;
}

const std::vector<Input> kMarginInputs = {
    {"+4999 x +4999", 0, 0},   {"-5000 x -5000", 1, 1}, {"+4999 x -5000", 0, 1},
    {"random extremes", 2, 2}, {"random words", 3, 3},  {"9999 x 9999", 4, 4},
};

// The exact linear convolution of two integer sequences with values in −5,000 … 15,000, by one
// GMP product of their Kronecker packings. The values are first raised by 5,000 so that
// every packed coefficient is a non-negative 64-bit digit, and the raise is taken out again
// with window sums: conv(a, b)_k = conv(a', b')_k − 5,000·Σa' − 5,000·Σb' + 5,000²·(terms).
std::vector<int64_t> exact_convolution(const std::vector<int64_t>& x,
                                       const std::vector<int64_t>& y) {
  const int64_t lift = 5000;
  const size_t n = x.size();
  const size_t m = y.size();
  std::vector<uint64_t> xp(n), yp(m);
  std::vector<int64_t> sx(n + 1, 0), sy(m + 1, 0);  // prefix sums of the raised values
  for (size_t i = 0; i < n; ++i) {
    xp[i] = static_cast<uint64_t>(x[i] + lift);
    sx[i + 1] = sx[i] + x[i] + lift;
  }
  for (size_t i = 0; i < m; ++i) {
    yp[i] = static_cast<uint64_t>(y[i] + lift);
    sy[i + 1] = sy[i] + y[i] + lift;
  }
  mpz_t a, b;
  mpz_inits(a, b, nullptr);
  mpz_import(a, n, -1, sizeof(uint64_t), 0, 0, xp.data());
  mpz_import(b, m, -1, sizeof(uint64_t), 0, 0, yp.data());
  xp = {};
  yp = {};
  mpz_mul(a, a, b);
  std::vector<uint64_t> p(n + m, 0);
  size_t written = 0;
  mpz_export(p.data(), &written, -1, sizeof(uint64_t), 0, 0, a);
  mpz_clears(a, b, nullptr);
  std::vector<int64_t> c(n + m - 1);
  for (size_t k = 0; k < n + m - 1; ++k) {
    const size_t lo = k + 1 > m ? k + 1 - m : 0;  // i runs over lo … hi, j = k − i
    const size_t hi = std::min(k, n - 1);
    const int64_t terms = static_cast<int64_t>(hi - lo + 1);
    const int64_t sum_x = sx[hi + 1] - sx[lo];
    const int64_t sum_y = sy[k - lo + 1] - sy[k - hi];
    c[k] = static_cast<int64_t>(p[k]) - lift * sum_x - lift * sum_y + lift * lift * terms;
  }
  return c;
}

void margin_table(int lo, int hi) {
  std::printf("%10s  %-16s %14s %14s %14s %8s\n", "len", "factors", "max distance", "max error",
              "largest term", "seconds");
  std::mt19937_64 rng(26);
  for (int lg = lo; lg <= hi; ++lg) {
    const int32_t len = 1 << lg;
    const int32_t count = len / 2 + 1;  // what one transform carries of each factor
    Number a(count), b(count);
    Buffer buf(len);
    const double scale = 2.0 / static_cast<double>(len);
    for (const Input& in : kMarginInputs) {
      const Clock::time_point t0 = Clock::now();
      a.x->sign = b.x->sign = 1;
      a.x->exponent = b.x->exponent = 0;
      fill_words(in.a_kind, rng, count, a.x->words);
      fill_words(in.b_kind, rng, count, b.x->words);
      big_to_buffer(count, kRadix, len, 0, *a.x, buf.d);
      const std::vector<int64_t> loaded_a(buf.d + 1, buf.d + 1 + count);
      real_fft(len, 1, buf.d + 1);
      scratch_write((len + 2) * 8, "margin.dat", buf.d);
      big_to_buffer(count, kRadix, len, 0, *b.x, buf.d);
      const std::vector<int64_t> loaded_b(buf.d + 1, buf.d + 1 + count);
      real_fft(len, 1, buf.d + 1);
      mul_stored_transform(len, "margin.dat", buf.d);
      real_fft(len, -1, buf.d + 1);
      if (scratch_failed()) {
        std::fprintf(stderr, "scratch file failed: %s\n", scratch_failure_file());
        std::exit(1);
      }
      // Element k + 1 holds (len/2)·c_k, and element 1 also the folded last term c_len.
      const std::vector<int64_t> c = exact_convolution(loaded_a, loaded_b);
      double distance = 0.0;
      double error = 0.0;
      double largest = 0.0;
      for (int32_t k = 0; k < len; ++k) {
        const double v = scale * buf.d[k + 1];
        const int64_t exact = c[k] + (k == 0 ? c[len] : 0);
        distance = std::max(distance, std::fabs(v - std::nearbyint(v)));
        error = std::max(error, std::fabs(v - static_cast<double>(exact)));
        largest = std::max(largest, std::fabs(v));
      }
      std::printf("%8s%-2d  %-16s %14.3e %14.3e %14.3e %8.1f\n", "2^", lg, in.name, distance,
                  error, largest, std::chrono::duration<double>(Clock::now() - t0).count());
      std::fflush(stdout);
    }
  }
}

void repeat(const char* name, int lg, int n) {
  const Op* op = std::strcmp(name, "mul") == 0    ? &kMul
                 : std::strcmp(name, "sqrt") == 0 ? &kSqrt
                 : std::strcmp(name, "reciprocal") == 0 ? &kReciprocal
                                                        : nullptr;
  if (op == nullptr) {
    std::fprintf(stderr, "unknown operation %s (mul, sqrt, reciprocal)\n", name);
    std::exit(2);
  }
  const int32_t len = 1 << lg;
  std::mt19937_64 rng(1);
  Number a(len + 2), b(len + 2), c(len + 2), d(len + 2);
  Buffer buf(len);
  random_number(rng, len + 2, *a.x);
  random_number(rng, len + 2, *b.x);
  const Clock::time_point t0 = Clock::now();
  for (int i = 0; i < n; ++i) (*op)(len, a, b, c, d, buf);
  std::printf("%s at len 2^%d: %d runs, %.3f s each\n", name, lg, n,
              std::chrono::duration<double>(Clock::now() - t0).count() / n);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "--threads") == 0) {
    work_pool_set_threads(std::atoi(argv[2]));
    argv[2] = argv[0];
    argv += 2;
    argc -= 2;
  }
  WorkDir dir;
  if (argc >= 2 && std::strcmp(argv[1], "--margin") == 0) {
    margin_table(argc > 3 ? std::atoi(argv[2]) : 16, argc > 3 ? std::atoi(argv[3]) : 26);
  } else if (argc >= 2 && std::strcmp(argv[1], "--repeat") == 0) {
    if (argc != 5) {
      std::fprintf(stderr, "usage: bench_fastmul --repeat mul|sqrt|reciprocal LOG2LEN RUNS\n");
      return 2;
    }
    repeat(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
  } else {
    time_table(argc > 2 ? std::atoi(argv[1]) : 12, argc > 2 ? std::atoi(argv[2]) : 22);
  }
  return 0;
}
