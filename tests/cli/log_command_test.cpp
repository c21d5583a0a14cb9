// kelvoru-cli log: pi.log's CP932 lines shown in UTF-8 in every language, oldest first, with
// --json as one document; the file itself untouched.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/log_command.h"
#include "support/temp_dir.h"
#include "system/cp932.h"

namespace {

std::string program() {
  const char* dir = std::getenv("KELVORU_BUILD_DIR");
  return dir != nullptr ? std::string(dir) + "/kelvoru-cli" : KELVORU_CLI;
}

struct Output {
  int status;
  std::string out, err;
};

// Runs the program with args under locale, in the current directory.
Output run_cli(const std::string& locale, const std::string& args) {
  const int status = std::system(("LC_ALL=" + locale + " " + program() + " " + args +
                                  " > ../log-out.txt 2> ../log-err.txt")
                                     .c_str());
  Output o{WIFEXITED(status) ? WEXITSTATUS(status) : -1, read_file("../log-out.txt"),
           read_file("../log-err.txt")};
  std::remove("../log-out.txt");
  std::remove("../log-err.txt");
  return o;
}

const char* const runs[] = {
    "    16384桁を   0時間 00分 00秒で計算しました。日時 Wed Dec 16 14:25:18 2026",
    "  1048576桁を   0時間 01分 05秒で計算しました。日時 Thu Dec 17 09:01:02 2026",
};

}  // namespace

TEST(LogCommand, ShowsTheLinesInUtf8OldestFirstAndLeavesTheFile) {
  TempDir dir;
  std::string log;
  for (const char* line : runs) {
    std::string bytes;
    ASSERT_TRUE(to_cp932(std::string(line) + "\n", bytes));
    log += bytes;
  }
  write_file("pi.log", log);
  struct stat before {};
  ASSERT_EQ(stat("pi.log", &before), 0);
  const std::string expected = std::string(runs[0]) + "\n" + runs[1] + "\n";
  for (const char* locale : {"C", "en_US.UTF-8", "ja_JP.UTF-8"}) {
    SCOPED_TRACE(locale);
    const Output plain = run_cli(locale, "log");
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, expected);
    EXPECT_EQ(plain.err, "");
    const Output json = run_cli(locale, "--json log");
    EXPECT_EQ(json.status, 0) << json.err;
    const nlohmann::json document = nlohmann::json::parse(json.out);
    EXPECT_EQ(document["command"], "log");
    EXPECT_EQ(document["file"], "pi.log");
    EXPECT_EQ(document["lines"], (std::vector<std::string>{runs[0], runs[1]}));
  }
  struct stat after {};
  ASSERT_EQ(stat("pi.log", &after), 0);
  EXPECT_EQ(read_file("pi.log"), log);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// A folder where no run has been made says so, not the system's reason for a missing file.
TEST(LogCommand, MissingLogSaysNoRunIsHereWithStatusOne) {
  TempDir dir;
  const Output plain = run_cli("en_US.UTF-8", "log");
  EXPECT_EQ(plain.status, 1);
  EXPECT_EQ(plain.out, "");
  EXPECT_EQ(plain.err, "kelvoru-cli: no run here yet (no pi.log)\n");
  const Output json = run_cli("en_US.UTF-8", "--json log");
  EXPECT_EQ(json.status, 1);
  const nlohmann::json document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["error"], "no run here yet (no pi.log)");
  EXPECT_TRUE(document["lines"].is_null());
}

// A log longer than any history of runs writes (a sparse 50 GB file, or one byte past the
// bound) is refused by its size, never read into memory.
TEST(LogCommand, AHugeLogIsRefusedByItsSize) {
  for (const long long size : {64LL << 20 | 1, 50'000'000'000LL}) {
    SCOPED_TRACE(size);
    TempDir dir;
    write_file("pi.log", "");
    ASSERT_EQ(truncate("pi.log", size), 0);
    const Output plain = run_cli("en_US.UTF-8", "log");
    EXPECT_EQ(plain.status, 1);
    EXPECT_EQ(plain.out, "");
    const std::string said = size == 50'000'000'000LL ? "50,000,000,000" : "67,108,865";
    EXPECT_EQ(plain.err, "kelvoru-cli: pi.log is not read: it holds " + said +
                             " bytes, more than any history of runs writes (67,108,864)\n");
    const Output json = run_cli("C", "--json log");
    EXPECT_EQ(json.status, 1);
    EXPECT_TRUE(nlohmann::json::parse(json.out)["lines"].is_null());
  }
}

TEST(LogCommand, LinesOfDamagedAndUnfinishedLogs) {
  const struct {
    std::string bytes;
    std::vector<std::string> lines;
  } rows[] = {
      {"a\r\nb\n", {"a", "b"}},          // CR LF as a Windows copy has it
      {"a\nb", {"a", "b"}},              // the last newline lost
      {"", {}},
      {"x\x81\n", {"x\xEF\xBF\xBD"}},    // a lead byte with no second byte
  };
  for (const auto& r : rows) EXPECT_EQ(log_lines(r.bytes), r.lines);
}
