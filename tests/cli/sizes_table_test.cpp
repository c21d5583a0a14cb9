// The sizes table has one source: the program's own (kelvoru-cli --help prints it), and the
// README's table shows the same rows, so that no figure stands in two places with two values.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/sizes_table.h"

namespace {

// The words of a line, without the thousands' commas and the table's bars.
std::vector<std::string> words(std::string line) {
  std::string plain;
  for (char c : line)
    if (c != ',' && c != '|') plain += c;
  std::istringstream in(plain);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

TEST(SizesTable, TheReadmeShowsTheProgramsRows) {
  std::vector<std::vector<std::string>> program;
  std::istringstream table(sizes_table());
  for (std::string line; std::getline(table, line);) {
    const std::vector<std::string> w = words(line);
    if (!w.empty() && w[0].find_first_not_of("0123456789") == std::string::npos) program.push_back(w);
  }
  ASSERT_EQ(program.size(), 15u);

  std::ifstream readme(KELVORU_SOURCE_DIR "/README.md");
  ASSERT_TRUE(readme) << "README.md not found";
  std::vector<std::vector<std::string>> shown;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("| ", 0) != 0) continue;
    const std::vector<std::string> w = words(line);
    if (w.size() == program[0].size() && w[0] == std::to_string(shown.size())) shown.push_back(w);
    if (shown.size() == 15) break;
  }
  ASSERT_EQ(shown.size(), 15u) << "the README's sizes table has not fifteen rows like the program's";
  for (size_t k = 0; k < 15; ++k) EXPECT_EQ(shown[k], program[k]) << "size " << k;
}
