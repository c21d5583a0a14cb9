// The command and option tables: which option goes with which command, and the help that the
// manual pages and the bash completion are made from lists every row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/options.h"

namespace {

bool parse(std::vector<const char*> args, CliOptions& options, std::string& error) {
  args.insert(args.begin(), "kelvoru-cli");
  return parse_options(static_cast<int>(args.size()), args.data(), options, error);
}

// Each command with a valid argument, and the options it must take; every other option of the
// table must be refused with a message that names the command or the option.
TEST(CliTables, EachCommandTakesItsOptionsAndRefusesTheOthers) {
  const struct {
    std::vector<const char*> line;
    const char* takes;
  } commands[] = {
      {{"compute", "0"}, "--dir --threads --json"},
      {{"records"}, "--dir --threads --json"},
      {{"explain"}, "--dir --threads"},
      {{"verify", "x.dat"}, "--dir --threads --json"},
      {{"log"}, "--dir --threads --json"},
      {{"history", "2"}, "--dir --threads --json"},
      {{"report"}, "--dir --threads --json"},
      {{"stress", "0"}, "--dir --threads --json --runs --minutes"},
  };
  const struct {
    const char* name;
    const char* value;
  } options[] = {{"--dir", "/tmp"}, {"--threads", "2"}, {"--json", nullptr},
                 {"--runs", "3"},   {"--minutes", "1"}};
  ASSERT_EQ(std::size(commands), 8u);
  for (const auto& c : commands) {
    for (const auto& o : options) {
      std::vector<const char*> line = c.line;
      line.push_back(o.name);
      if (o.value != nullptr) line.push_back(o.value);
      const bool expected = (std::string(c.takes) + " ").find(std::string(o.name) + " ") !=
                            std::string::npos;
      SCOPED_TRACE(std::string(c.line[0]) + " " + o.name);
      CliOptions parsed;
      std::string error;
      EXPECT_EQ(parse(line, parsed, error), expected) << error;
      if (!expected) {
        EXPECT_TRUE(error.find(c.line[0]) != std::string::npos ||
                    error.find(o.name) != std::string::npos)
            << error;
      }
    }
  }
}

// Every row of both tables has its line in the help, with its argument or value.
TEST(CliTables, TheHelpListsEveryCommandAndOption) {
  const std::string help = help_text();
  for (const char* line : {"\n  compute SIZE ", "\n  records ", "\n  explain ", "\n  verify [FILE] ",
                           "\n  log ", "\n  history [SIZE] ", "\n  report ", "\n  stress SIZE ",
                           "\n  --dir DIR ", "\n  --threads N ", "\n  --json ", "\n  --runs N ",
                           "\n  --minutes M ", "\n  -h, --help ", "\n  --version ", "\n  -- "})
    EXPECT_NE(help.find(line), std::string::npos) << '"' << line << '"';
  // A help text of two lines continues in the column of the first.
  EXPECT_NE(help.find("on stdout\n                    (the progress"), std::string::npos);
}

}  // namespace
