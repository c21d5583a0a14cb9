// The margin of the final words: for the sizes of make test, the iteration's own value of π is
// right in every word but the last ones that the table replaces. A run whose value went wrong
// further up would print a wrong digit that no test of the result files could see.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>

#include "run/result_files.h"
#include "run_last_words.h"
#include "support/temp_dir.h"

TEST(LastWords, OnlyTheWordsTheTableReplacesWereWrong) {
  const int32_t replaced = static_cast<int32_t>(std::size(final_word_table[0]));
  ASSERT_EQ(replaced, 2);
  for (int32_t k = 0; k <= 6; ++k) {
    TempDir dir;
    const LastWords m = measure_last_words(k);
    std::printf("size %d: %d trailing words wrong, value %.3g units of the last word from pi\n",
                k, m.wrong, m.error);
    EXPECT_GE(m.wrong, 0) << "size " << k << ": the iteration did not converge";
    EXPECT_LE(m.wrong, replaced) << "size " << k;
    // Below one unit of the last word kept, only a carry could reach it.
    EXPECT_LT(m.error, 1e8) << "size " << k;
  }
}
