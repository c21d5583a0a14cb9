// The hidden last words of a run (see oracles/last_words.h).
#include "oracles/last_words.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "results/result_files.h"
#include "results/sizes.h"
#include "run/agm.h"
#include "run/progress.h"
#include "run/run_buffers.h"
#include "support/pi_digits.h"
#include "support/recording_toolkit.h"
#include "support/temp_dir.h"

namespace {

// Words beyond which a difference counts as a fault, not as the rounding of the last words.
constexpr int32_t kMeasuredWords = 6;
constexpr int32_t kExtraWords = 3;  // π's words compared beyond the guard word

int32_t word_at(const std::string& decimals, int32_t j) {  // word j ≥ 1 of the decimals
  return std::stoi(decimals.substr(4 * static_cast<size_t>(j - 1), 4));
}

}  // namespace

LastWords measure_last_words(int32_t k) {
  RunSizes sizes;
  if (!run_sizes(k, sizes)) return {-1, std::numeric_limits<double>::infinity()};
  const int32_t n = sizes.n;
  // Words 1 … n + 1 of the value: the n written and the guard word; the words compared
  // beyond them are zero.
  std::vector<int32_t> value(static_cast<size_t>(n) + 2 + kExtraWords, 0);
  {
    RunBuffers buffers;
    if (!buffers.allocate(sizes.count)) return {-1, std::numeric_limits<double>::infinity()};
    RecordingToolkit ui(k);
    RunProgress progress(ui, sizes);
    progress.setup_done();
    const AgmOutcome outcome =
        run_agm(sizes, *buffers.num_a, *buffers.num_b, *buffers.num_c, buffers.work, progress);
    const BigReal& pi = *buffers.num_a;
    if (outcome != AgmOutcome::converged || pi.sign != 1 || pi.exponent != 0 || pi.words[0] != 3)
      return {-1, std::numeric_limits<double>::infinity()};
    for (int32_t j = 1; j <= n + 1; ++j) value[j] = pi.words[j];
  }
  const std::string decimals = mpfr_pi_decimals(4L * (n + 1 + kExtraWords));
  int32_t first = 1;  // the first word that differs
  while (first <= n + 1 && value[first] == word_at(decimals, first)) ++first;
  LastWords m{first <= n ? n - first + 1 : 0, 0.0};
  if (first <= n + 1 - kMeasuredWords) {
    m.error = std::numeric_limits<double>::infinity();
    return m;
  }
  // The difference from the first differing word on, word by word in units of word n.
  long double error = 0.0L;
  for (int32_t j = first; j <= n + 1 + kExtraWords; ++j)
    error += (value[j] - word_at(decimals, j)) * std::pow(10.0L, 4.0L * (n - j));
  m.error = static_cast<double>(std::fabs(error));
  return m;
}

void expect_last_words_margin(int32_t k) {
  const int32_t replaced = static_cast<int32_t>(std::size(final_word_table[0]));
  TempDir dir;
  const LastWords m = measure_last_words(k);
  std::printf("size %d: %d trailing words wrong, value %.3g units of the last word from pi\n", k,
              m.wrong, m.error);
  std::fflush(stdout);
  EXPECT_GE(m.wrong, 0) << "size " << k << ": the iteration did not converge";
  EXPECT_LE(m.wrong, replaced) << "size " << k;
  EXPECT_LT(m.error, 1e8) << "size " << k;
}
