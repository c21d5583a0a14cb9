// The margin of the final words: for the sizes of make test, the iteration's own value of π is
// right in every word but the last ones that the table replaces. A run whose value went wrong
// further up would print a wrong digit that no test of the result files could see.
#include <gtest/gtest.h>

#include <iterator>

#include "oracles/last_words.h"
#include "results/result_files.h"

class FinalWordsMargin : public ::testing::TestWithParam<int32_t> {};

TEST_P(FinalWordsMargin, OnlyTheWordsTheTableReplacesWereWrong) {
  ASSERT_EQ(std::size(final_word_table[0]), 2u);
  expect_last_words_margin(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Sizes, FinalWordsMargin, ::testing::Range(0, 7));
