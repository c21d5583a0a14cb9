// The machine facts: the distribution's name out of os-release texts, and every fact either read
// or "unknown", never empty.
#include "system/machine_facts.h"

#include <gtest/gtest.h>

TEST(MachineFacts, TheDistributionIsPrettyNameElseNameAndVersionElseUnknown) {
  const struct {
    const char* text;
    const char* name;
  } rows[] = {
      {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nNAME=\"Debian GNU/Linux\"\n",
       "Debian GNU/Linux 12 (bookworm)"},
      {"NAME='Arch Linux'\nPRETTY_NAME=Arch\\ Linux\n", "Arch Linux"},
      {"NAME=\"Void\"\nVERSION_ID=\"2024\"\n", "Void 2024"},
      {"NAME=Alpine\n", "Alpine"},
      {"PRETTY_NAME=\"a \\\"quoted\\\" name\"", "a \"quoted\" name"},
      {"", "unknown"},
      {"# nothing but a comment\nID=x\n", "unknown"},
  };
  for (const auto& row : rows) EXPECT_EQ(os_release_name(row.text), row.name) << row.text;
}

TEST(MachineFacts, EveryFactIsReadOrUnknown) {
  const MachineFacts facts = gather_machine_facts(3);
  for (const std::string* text : {&facts.processor, &facts.kernel, &facts.distribution,
                                  &facts.version, &facts.compiler, &facts.instruction_set})
    EXPECT_FALSE(text->empty());
  EXPECT_EQ(facts.threads, 3);
  EXPECT_GE(facts.usable_processors, 1);
  // The memory: both figures known, or both unknown; what is available is a part of the total.
  EXPECT_EQ(facts.memory_total < 0, facts.memory_available < 0);
  if (facts.memory_total >= 0) {
    EXPECT_GT(facts.memory_available, 0);
    EXPECT_LT(facts.memory_available, facts.memory_total);
  }
  EXPECT_TRUE(facts.instruction_set == "AVX2" || facts.instruction_set == "SSE2");
  EXPECT_EQ(gather_machine_facts(0).threads, -1);
}
