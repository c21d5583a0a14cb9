// The texts an ending signal says: the current pair is the last one prepared, and a loop that
// prepares once a run holds two pairs however many runs it makes (the sanitizer build reports
// any pair never freed).
#include "cli/prepared_ending.h"

#include <gtest/gtest.h>

#include <string>

TEST(PreparedEnding, TheLastPairPreparedIsCurrentAndReplacedPairsAreFreed) {
  static PreparedEnding ending;  // reachable to the end, as the program's own are
  EXPECT_EQ(ending.text(false), nullptr);
  for (int run = 1; run <= 1000; ++run) {
    // A loop's text grows with its finished runs.
    ending.prepare("before " + std::string(run, 'b'), "after " + std::to_string(run));
    ASSERT_NE(ending.text(false), nullptr);
    EXPECT_EQ(ending.text(false)->size(), 7u + run);
    EXPECT_EQ(*ending.text(true), "after " + std::to_string(run));
  }
}
