// SIZE on the command line: every list index and every digit count of the size table is taken,
// and the numbers beside them are refused.
#include <gtest/gtest.h>

#include <string>

#include "cli/options.h"
#include "results/sizes.h"

namespace {

// The digit counts of the size list, as the help and the README print them.
const long kDigits[] = {16384,   32768,   65536,    131072,   262144,   524288,    1048576,
                        2097152, 4194304, 8388608,  16777216, 33554432, 67108864,  134217728,
                        268435456};

// The list index that parse_options gives SIZE text, or −1 when it refuses the line.
int index_of(const std::string& text) {
  const char* argv[] = {"kelvoru-cli", "compute", text.c_str()};
  CliOptions options;
  std::string error;
  if (!parse_options(3, argv, options, error)) {
    EXPECT_NE(error.find("invalid SIZE '" + text + "'"), std::string::npos) << error;
    return -1;
  }
  return options.size_index;
}

}  // namespace

TEST(CliSizes, EveryIndexAndDigitCountIsTakenAndItsNeighboursAreNot) {
  ASSERT_EQ(std::size(kDigits), static_cast<size_t>(size_count));
  for (int k = 0; k < size_count; ++k) {
    SCOPED_TRACE("size " + std::to_string(k));
    EXPECT_EQ(index_of(std::to_string(k)), k);
    EXPECT_EQ(index_of(std::to_string(kDigits[k])), k);
    EXPECT_EQ(index_of(std::to_string(kDigits[k] - 1)), -1);
    EXPECT_EQ(index_of(std::to_string(kDigits[k] + 1)), -1);
    RunSizes sizes;
    ASSERT_TRUE(run_sizes(k, sizes));
    EXPECT_EQ(sizes.digits, kDigits[k]);  // the run writes as many decimals as the size names
  }
  for (const char* refused : {"15", "8192", "536870912", "+3", "3 ", "0x4000", ""})
    EXPECT_EQ(index_of(refused), -1) << "'" << refused << "'";
}
