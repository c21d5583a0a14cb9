// The cost of checking a result: the SHA-256 (run/sha256, Nettle) of a pi.dat of the largest
// size, 295,547,441 bytes, fed in the 1 MiB blocks in which the grouped copy writes it. Prints
// the least processor time of five passes (on a busy machine the wall clock also counts the
// time that other processes had the processor) and the rate.
//
//   bench_sha256 [K]    the pi.dat length of size K (default 14: 268,435,456 digits)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "results/result_check.h"
#include "results/sha256.h"

namespace {

// Seconds of processor time that this process has used.
double cpu_seconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int main(int argc, char** argv) {
  const int k = argc > 1 ? std::atoi(argv[1]) : 14;
  if (k < 0 || k > 14) {
    std::fprintf(stderr, "usage: bench_sha256 [K]   (K: size 0-14)\n");
    return 2;
  }
  const size_t bytes = static_cast<size_t>(result_file_bytes(k, 1));
  std::vector<char> data(bytes);
  for (size_t i = 0; i < bytes; ++i) data[i] = static_cast<char>('0' + (i * 7 + i / 11) % 10);
  constexpr size_t block = size_t{1} << 20;
  double best = 1e30;
  std::string digest;
  for (int pass = 0; pass < 5; ++pass) {
    const double t0 = cpu_seconds();
    Sha256 hash;
    for (size_t at = 0; at < bytes; at += block)
      hash.update(data.data() + at, std::min(block, bytes - at));
    digest = hash.hex();
    best = std::min(best, cpu_seconds() - t0);
  }
  std::printf("SHA-256 of %zu bytes (pi.dat of %lld digits): %.3f s, %.0f MB/s  (%s)\n", bytes,
              16384LL << k, best, bytes / best / 1e6, digest.substr(0, 16).c_str());
  return 0;
}
