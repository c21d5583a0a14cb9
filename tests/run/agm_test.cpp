// The iteration. The margin of the final words: for the sizes of make test, the iteration's own value of π is
// right in every word but the last ones that the table replaces. A run whose value went wrong
// further up would print a wrong digit that no test of the result files could see.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "fastmul/work_meter.h"
#include "oracles/last_words.h"
#include "results/result_files.h"
#include "results/sizes.h"
#include "run/agm.h"
#include "run/agm_seam.h"
#include "run/progress.h"
#include "run/run_buffers.h"
#include "support/recording_toolkit.h"
#include "support/temp_dir.h"

class FinalWordsMargin : public ::testing::TestWithParam<int32_t> {};

TEST_P(FinalWordsMargin, OnlyTheWordsTheTableReplacesWereWrong) {
  ASSERT_EQ(std::size(final_word_table[0]), 2u);
  expect_last_words_margin(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sizes, FinalWordsMargin, ::testing::Range(0, 7));

// The last pass takes D from A − B by the series: a square and a product of length n, where
// every other pass makes a full product and a Newton square root; the final quotient takes 1/C
// to half the words. The work meter's count at each pass's memo line tells what each cost.
class WorkAtEachLine : public RecordingToolkit {
 public:
  void memo_add(const std::string& line) override {
    RecordingToolkit::memo_add(line);
    units.push_back(work_meter_units());
  }
  std::vector<int64_t> units;
};

// π's words of a run of list index k, with the last pass by the series or not.
std::vector<int16_t> pi_words(int32_t k, bool series) {
  TempDir dir;
  RunSizes sizes;
  if (!run_sizes(k, sizes)) return {};
  RunBuffers buffers;
  if (!buffers.allocate(sizes.count)) return {};
  RecordingToolkit ui;
  RunProgress progress(ui, sizes);
  progress.setup_done();
  seam_agm_series(series);
  const AgmOutcome outcome =
      run_agm(sizes, *buffers.num_a, *buffers.num_b, *buffers.num_c, buffers.work, progress);
  seam_agm_series(true);
  if (outcome != AgmOutcome::converged) return {};
  const BigReal& pi = *buffers.num_a;
  return std::vector<int16_t>(pi.words, pi.words + sizes.count);
}

// The series gives π with the words of the product and square root it replaces: all that a
// run writes (n + 1 words) but the last two, which the table of final words sets anyway.
TEST(LastPass, GivesTheWordsOfTheSquareRoot) {
  for (int32_t k = 0; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const std::vector<int16_t> by_series = pi_words(k, true);
    const std::vector<int16_t> by_root = pi_words(k, false);
    ASSERT_FALSE(by_series.empty());
    ASSERT_EQ(by_series.size(), by_root.size());
    const size_t written = by_series.size() - 1;
    const size_t replaced = std::size(final_word_table[0]);
    EXPECT_TRUE(std::equal(by_series.begin(), by_series.begin() + (written - replaced),
                           by_root.begin()));
  }
}

TEST(LastPass, CostsASquareAndAProductOfTheFullLengthAndTheQuotientFewerProducts) {
  for (const int32_t k : {0, 3}) {
    SCOPED_TRACE(k);
    TempDir dir;
    RunSizes sizes;
    ASSERT_TRUE(run_sizes(k, sizes));
    RunBuffers buffers;
    ASSERT_TRUE(buffers.allocate(sizes.count));
    WorkAtEachLine ui;
    RunProgress progress(ui, sizes);
    progress.setup_done();
    ASSERT_EQ(run_agm(sizes, *buffers.num_a, *buffers.num_b, *buffers.num_c, buffers.work,
                      progress),
              AgmOutcome::converged);
    // Lines: the initial values, then one per pass.
    ASSERT_EQ(ui.units.size(), static_cast<size_t>(1 + k + 11));
    const size_t last = ui.units.size() - 1;
    const int64_t n = sizes.n;
    EXPECT_EQ(ui.units[last] - ui.units[last - 1], 5 * n);  // forward + backward, 2 + 1
    EXPECT_GT(ui.units[last - 1] - ui.units[last - 2], 20 * n);
    // The quotient: 1/C to half the words (about 7n), then four products (10n).
    const int64_t quotient = work_meter_units() - ui.units[last];
    EXPECT_GT(quotient, 16 * n);
    EXPECT_LE(quotient, 17 * n);
  }
}
